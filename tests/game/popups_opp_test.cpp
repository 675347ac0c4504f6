// The one-more-chance popup: its timed reveal at every showing, the revive after a watched ad, the
// toast when no ad is ready, and the knife picture following the chosen knife.

#include <gtest/gtest.h>

#include "core/EventHandler.h"
#include "core/EventID.h"
#include "data/ConfigController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "popups_test_support.h"
#include "ui/popups/LosePopup.h"
#include "ui/popups/OPPPopup.h"
#include "ui/popups/PopupText.h"

namespace {

using popups_test::BootToStart;
using popups_test::Click;
using popups_test::GameWorld;
using popups_test::InstallAds;
using popups_test::Result;
using popups_test::Shown;

// A normal-mode loss that has not been revived: the second-chance offer.
OPPPopup& LoseOnce(GameWorld& world) {
    // Taking away the last throws brings on the loss without playing the level; the wait after it
    // gives the result screen time to open.
    world.Controller()->SetTimeHits(0);
    world.Seconds(0.4);
    OPPPopup* popup = Result(world).OPPPopup;
    // A fatal ASSERT can't be used in a function that returns a value, so a failure here is
    // recorded but the caller carries on.
    EXPECT_TRUE(Shown(popup));
    return *popup;
}

// The reveal is sampled just before and just after each threshold, and the whole sequence runs
// twice to prove that it starts over.
TEST(OPPPopupTest, PlayAgainOnlyAfterThreePointTwoSecondsCloseAfterOnePointThreeAtEveryShowing) {
    GameWorld world;
    BootToStart(world);
    OPPPopup& popup = LoseOnce(world);
    for (int showing = 0; showing < 2; ++showing) {
        struct Step {
            double at;  // seconds since the popup showed
            bool playAgain;
            bool closeVisible;
        };
        // The close button is bracketed by 1.25 and 1.6 s, and play again by 3.1 and 3.3 s, so
        // small shifts in frame timing don't matter.
        const Step steps[] = {{0.1, false, false},
                              {1.25, false, false},
                              {1.6, false, true},
                              {3.1, false, true},
                              {3.3, true, true}};
        double now = 0.0;
        for (const Step& step : steps) {
            // Step times count from the showing, so only the difference is run: from 0.1 to 1.25
            // that is 1.15 s.
            world.Seconds(step.at - now);
            now = step.at;
            EXPECT_EQ(popup.btnPlayAgain->IsInteractable(), step.playAgain) << "at " << step.at << " s";
            // The close button is revealed by its scale, so it counts as visible once it has grown
            // past a small threshold.
            const float closeScale = popup.btnClose->GetGameObject().GetTransform().LocalScale().x;
            EXPECT_EQ(closeScale > 0.05f, step.closeVisible) << "at " << step.at << " s";
        }
        EXPECT_FLOAT_EQ(popup.PlayAgainText->GetColor().a, 1.0f);
        EXPECT_TRUE(app::ScenarioInput(world.rt).Click(popup.btnPlayAgain->GetGameObject()));
        // Showing again starts the reveal over.
        world.Frames(1);
        // The popup is reopened directly through the result screen, without playing to another
        // loss. One frame later the button must be locked and its text transparent again, although
        // both were fully revealed a moment ago.
        Result(world).ProcessEndgame(END_STATE::PRELOSE);
        world.Frames(1);
        EXPECT_FALSE(popup.btnPlayAgain->IsInteractable());
        EXPECT_FLOAT_EQ(popup.PlayAgainText->GetColor().a, 0.0f);
    }
}

TEST(OPPPopupTest, PlayAgainRebuildsTheLevel) {
    GameWorld world;
    BootToStart(world);
    LoseOnce(world);
    // Play again takes no click before 3.2 s, so the wait has to go past that.
    world.Seconds(3.3);
    ASSERT_TRUE(Click(world, "pfb_Result/OPPPopup/btnPlayAgain"));
    EXPECT_FALSE(Result(world).IsShown());
    // The rebuilt level needs time to finish its introduction before it returns to START.
    world.Seconds(2.0);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    // A full count of 10 knives and a cleared revive flag tell a rebuilt level from a revived one,
    // which gets 5.
    EXPECT_EQ(world.Controller()->TimeHits(), 10);
    EXPECT_FALSE(world.Controller()->isRevived);
}

TEST(OPPPopupTest, AWatchedAdRevivesWithFiveKnivesAndTheNextLossGoesToTheLosePopup) {
    GameWorld world;
    BootToStart(world);
    popups_test::FakeAds& ads = InstallAds(world);
    ads.ready = true;
    LoseOnce(world);
    // This click comes without the 3.2 s wait, so watching an ad must be possible while play again
    // is still locked.
    ASSERT_TRUE(Click(world, "pfb_Result/OPPPopup/btnWatchAds"));
    EXPECT_EQ(ads.shown, 1);
    // Nothing happens until the ad has been watched.
    EXPECT_TRUE(Result(world).IsShown());
    EXPECT_FALSE(world.Controller()->isRevived);
    // The revive hangs on the end of the ad, so the fake reports it by hand; two frames then let
    // the level resume.
    ads.FinishAd();
    world.Frames(2);
    EXPECT_FALSE(Result(world).IsShown());
    EXPECT_TRUE(world.Controller()->isRevived);
    EXPECT_EQ(world.Controller()->TimeHits(), 5);
    EXPECT_EQ(world.Manager().GAME_STATE(), GAME_STATE::START);
    EXPECT_NE(world.Controller()->currentKnife, nullptr);

    // This is the same loss as before, but the level is now marked as revived, so the second
    // chance must not be offered again.
    world.Controller()->SetTimeHits(0);
    world.Seconds(0.4);
    EXPECT_TRUE(Shown(Result(world).LosePopup));
    EXPECT_FALSE(Shown(Result(world).OPPPopup));
}

TEST(OPPPopupTest, NoAdReadyShowsTheToastAtTheButtonAndKeepsThePopup) {
    GameWorld world;
    BootToStart(world);
    InstallAds(world).ready = false;
    OPPPopup& popup = LoseOnce(world);
    ASSERT_TRUE(Click(world, "pfb_Result/OPPPopup/btnWatchAds"));
    EXPECT_TRUE(Shown(&popup));
    EXPECT_FALSE(world.Controller()->isRevived);
    EXPECT_EQ(world.ShownTexts("Ads Not Ready!"), 1);
    std::vector<PopupText*> texts;
    world.rt.GetScene().FindAllOfType<PopupText>(texts);
    // Exactly one text exists, so the position read below belongs to the toast.
    ASSERT_EQ(texts.size(), 1u);
    const engine::Vec3 button = popup.btnWatchAds->GetGameObject().GetTransform().Position();
    const engine::Vec3 toast = texts[0]->GetTransform().Position();
    EXPECT_NEAR(toast.x, button.x, 0.01f);
    // The toast may be anywhere along its rise by now, so its height is only bounded: above the
    // button, and at most kRise higher, plus a small tolerance.
    EXPECT_GT(toast.y, button.y);
    EXPECT_LT(toast.y, button.y + PopupText::kRise + 0.01f);
}

TEST(OPPPopupTest, TheKnifePictureFollowsTheChosenKnife) {
    GameWorld world;
    BootToStart(world);
    OPPPopup& popup = LoseOnce(world);
    const SpriteKnifeConfig& sprites = Facade::Instance()->ConfigController->SpriteKnifeConfig;
    // Knife 3002 is the one in use on this profile, so its sprite must show before any choice is
    // made.
    EXPECT_EQ(popup.WeaponImg->Sprite(), sprites.GetSpiteById(3002));
    const KnifeData* ghost = Facade::Instance()->ConfigController->KnifeConfig.GetKnifeDataById(3017);
    // The lookup gives a pointer, so the test stops on null before handing it to the listeners.
    ASSERT_NE(ghost, nullptr);
    // The event is raised while the popup is already open, so the picture has to change at once,
    // without a new showing.
    EventHandler::ExecuteEvent<const KnifeData*>(EventID::m_choose_skin_knife, ghost);
    EXPECT_EQ(popup.WeaponImg->Sprite(), sprites.GetSpiteById(3017));
}

}  // namespace
