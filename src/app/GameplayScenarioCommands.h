#pragma once

namespace app {

class ScenarioRunner;

// The gameplay's scenario commands and probes.
//
// Commands (after boot): "knives N" sets the knives left through the level controller's setter;
// "level-record LEVEL MONSTER SPIN KNIVES" rewrites that normal level's record in the running game's
// table (no speed-up, bonus or reward); "knife-damage N" sets the equipped knife's damage at every level
// in the running catalogue; "level-restart" builds the level again as a retry does; "level-reload"
// forgets the record in force first, so a changed table applies; "level-mark" remembers the level in
// play for "level.same-as-mark".
//
// Probes: knives, monster.hp, monster.maxhp, monster.id, monster.spin, monster.stuck (knives stuck in
// it), monster.satellites (its satellites still there), knives.live (knives out of their pools),
// level.generated (1 beyond the authored levels), level.same-as-mark (1 when monster, spin and record
// match the mark).
void RegisterGameplayScenarioCommands(ScenarioRunner& runner);

}  // namespace app
