#pragma once

namespace app {

class ScenarioRunner;

// Scenario control of the scripted ad network and the remote settings, and probes of the ad manager.
//   ads network house|scripted   before boot: the desktop's house ads, or the scripted network (default)
//   ads ready on|off          the network fills loads (before boot: from the start)
//   ads fail-loads N          the next N loads fail
//   ads finish                the ad on screen is watched to its end (a rewarded ad pays)
//   ads close                 the ad on screen is closed early (no reward)
//   ads reward-after-close on|off   the network reports the reward only after the close
//   remote KEY VALUE          before boot: the remote settings document holds KEY = VALUE (JSON value)
//   remote fail               before boot: the remote settings cannot be fetched
//   splash on|off             before boot: the loading screen covers the start-up (off unless asked)
// Probes: ads.block, ads.retry inter|reward, ads.retry-pending inter|reward, ads.countShowInter,
// ads.NumberWatchAds, ads.showing (INTER, REWARDED or none), ads.shows inter|reward,
// ads.loads inter|reward, remote.applied, remote.attempts, constant NAME, opened-urls (the addresses opened,
// or none).
void RegisterServiceScenarioCommands(ScenarioRunner& runner);

}  // namespace app
