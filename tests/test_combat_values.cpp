// Every number a level may give a class, at the edges of what its kind holds: 0, -1, the least and
// greatest value of its type, the least positive float, ±3e38 and NaN. Each value is one level of a
// scene the class plays in, with a joined player who fires: the level either plays with finite
// positions and health everywhere and leaves a world whose saved floats are all finite and whose save
// loads again, or is refused with an error naming its file and the line. The combat classes fight in
// their scenes; the pieces of the level kit are triggered every second. The properties come from the
// class tables, so a property added later is played without a new line here. Each row runs in a child
// process of its own, so that a row that hangs or crashes fails as that row and the scene goes on with
// the next.
#include "PlayerHarness.h"
#include <Engine/World/LevelFile.h>
#include <Game/Session.h>
#include <Vorlund/CutScenes/AdvancedPlayerParenter.h>
#include <Vorlund/CutScenes/Camera.h>
#include <Vorlund/CutScenes/CameraMarker.h>
#include <Vorlund/CutScenes/PlayerActionMarker.h>
#include <Vorlund/CutScenes/PlayerAddOns.h>
#include <Vorlund/CutScenes/PlayerBlocker.h>
#include <Vorlund/CutScenes/PlayerParenter.h>
#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/EnemyCounter.h>
#include <Vorlund/Enemies/Bosses/DevilMarker.h>
#include <Vorlund/Enemies/Bosses/Worm.h>
#include <Vorlund/Enemies/Bosses/WormMarker.h>
#include <Vorlund/Enemies/Bosses/SummonerMarker.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaBattery.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShip.h>
#include <Vorlund/Enemies/Bosses/PyramidSpaceShipMarker.h>
#include <Vorlund/Enemies/Framework/EnemyMarker.h>
#include <Vorlund/Enemies/Framework/EnemySpawner.h>
#include <Vorlund/Enemies/Framework/EnemySpawner2.h>
#include <Vorlund/Enemies/Framework/NavigationMarker.h>
#include <Vorlund/Enemies/Framework/TacticsChanger.h>
#include <Vorlund/Enemies/Framework/TacticsHolder.h>
#include <Vorlund/Enemies/Framework/WatchEnemies.h>
#include <Vorlund/Enemies/Framework/WatchPlayers.h>
#include <Vorlund/Enemies/Roster/CustomEnemy.h>
#include <Vorlund/Enemies/Roster/Grunt.h>
#include <Vorlund/Enemies/Roster/Guffy.h>
#include <Vorlund/Enemies/Roster/Headman.h>
#include <Vorlund/Enemies/Roster/Scorpman.h>
#include <Vorlund/Enemies/Roster/Walker.h>
#include <Vorlund/Items/AmmoItem.h>
#include <Vorlund/Items/AmmoPack.h>
#include <Vorlund/Items/ArmorItem.h>
#include <Vorlund/Items/HealthItem.h>
#include <Vorlund/Items/KeyItem.h>
#include <Vorlund/Items/MessageItem.h>
#include <Vorlund/Items/PowerUpItem.h>
#include <Vorlund/Items/WeaponItem.h>
#include <Vorlund/Logic/AnimationChanger.h>
#include <Vorlund/Logic/AnimationHub.h>
#include <Vorlund/Logic/AreaMarker.h>
#include <Vorlund/Logic/Caster.h>
#include <Vorlund/Logic/Condition.h>
#include <Vorlund/Logic/Copier.h>
#include <Vorlund/Logic/Counter.h>
#include <Vorlund/Logic/CreditsHolder.h>
#include <Vorlund/Logic/Damager.h>
#include <Vorlund/Logic/DoorController.h>
#include <Vorlund/Logic/EntityStateDisplay.h>
#include <Vorlund/Logic/ExactButtonController.h>
#include <Vorlund/Logic/MBTeleporter.h>
#include <Vorlund/Logic/MessageHolder.h>
#include <Vorlund/Logic/MusicHolder.h>
#include <Vorlund/Logic/PlaneTransceiver.h>
#include <Vorlund/Logic/PreciseTeleport.h>
#include <Vorlund/Logic/PropertyChanger.h>
#include <Vorlund/Logic/Reminder.h>
#include <Vorlund/Logic/ScrollHolder.h>
#include <Vorlund/Logic/SoundHolder.h>
#include <Vorlund/Logic/Store.h>
#include <Vorlund/Logic/Teleport.h>
#include <Vorlund/Logic/TestEntity.h>
#include <Vorlund/Logic/TimeController.h>
#include <Vorlund/Logic/TouchField.h>
#include <Vorlund/Logic/Trigger.h>
#include <Vorlund/Logic/Trigger2.h>
#include <Vorlund/Logic/VoiceHolder.h>
#include <Vorlund/Logic/WorldLink.h>
#include <Vorlund/Movers/Bouncer.h>
#include <Vorlund/Movers/DestroyableArchitecture.h>
#include <Vorlund/Movers/Eruptor.h>
#include <Vorlund/Movers/ModelDestruction.h>
#include <Vorlund/Movers/ModelHolder.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Enemies/Special/BigHead.h>
#include <Vorlund/Enemies/Special/CrateBus.h>
#include <Vorlund/Enemies/Special/CrateRider.h>
#include <Vorlund/Enemies/Special/Shooter.h>
#include <Vorlund/Movers/ModelHolder3.h>
#include <Vorlund/Movers/MovableBrush.h>
#include <Vorlund/Movers/MovableModel.h>
#include <Vorlund/Movers/MovingBrush.h>
#include <Vorlund/Movers/MovingBrushMarker.h>
#include <Vorlund/Movers/Pendulum.h>
#include <Vorlund/Movers/PhotoAlbum.h>
#include <Vorlund/Movers/RollingStone.h>
#include <Vorlund/Movers/SafeDoor.h>
#include <Vorlund/Movers/SafeDoorEvent.h>
#include <Vorlund/Movers/Ship.h>
#include <Vorlund/Movers/ShipMarker.h>
#include <Vorlund/Movers/SurveillanceBrush.h>
#include <Vorlund/Movers/Switch.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerControls.h>
#include <Vorlund/Player/PlayerMarker.h>
#include <Vorlund/Projectiles/Mine.h>
#include <Vorlund/Projectiles/ShitgunStationery.h>
#include <Vorlund/Projectiles/Weapon.h>
#include <Vorlund/View/HudPicHolder.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/View/PlayerView.h>
#include <Vorlund/View/TextFXHolder.h>
#include <Vorlund/View/VFXRenderer.h>
#include <Vorlund/View/VisualEffects.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/PlayerWeapons2.h>
#include <Vorlund/Weapons/PlayerWeaponsEffects.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/BlendController.h>
#include <Vorlund/World/EnvironmentBase.h>
#include <Vorlund/World/EnvironmentMarker.h>
#include <Vorlund/Effects/CustomDebris.h>
#include <Vorlund/Effects/EffectMarker.h>
#include <Vorlund/Effects/EnvironmentParticlesHolder.h>
#include <Vorlund/Effects/Explosion.h>
#include <Vorlund/Effects/Fireworks.h>
#include <Vorlund/Effects/Lightning.h>
#include <Vorlund/Effects/MeteorShower.h>
#include <Vorlund/Effects/ParticlesHolder.h>
#include <Vorlund/Effects/StormController.h>
#include <Vorlund/World/FogMarker.h>
#include <Vorlund/World/GradientMarker.h>
#include <Vorlund/World/GravityMarker.h>
#include <Vorlund/World/GravityRouter.h>
#include <Vorlund/World/HazeMarker.h>
#include <Vorlund/World/Light.h>
#include <Vorlund/World/Marker.h>
#include <Vorlund/World/MirrorMarker.h>
#include <Vorlund/World/WorldBase.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char *strLevelFile = "Levels\\Values.lvl";

// One property line of the subject: its editor name and the value as the level writes it.
struct Line {
  const char *strProperty;
  const char *strValue;
};

struct Scene {
  const char *strName;
  friend void PrintTo(const Scene &sc, std::ostream *os) { *os << sc.strName; }
  CDLLEntityClass &(*pfnClass)() = nullptr;  // the subject's class, whose table gives the rows
  const char *strClassFile = "";
  std::vector<Line> alSubject = {};  // what the scene sets on the subject; a row's value replaces its line
  const char *strAt = "at (0, 0, -20) (180, 0, 0)";
  std::string strBefore = "";  // the other entities of the scene, before the subject and after it
  std::string strAround = "";
  // What the test triggers every second, as a switch would: the level weapon fires only when told.
  const char *strTriggered = nullptr;
  bool bStarted = false;  // the subject is started at the first tick, as its owner starts it
  const char *strDifficulty = "normal";
  // She walks ahead for the first second (over the items and the mine), then stands.
  bool bWalks = false;
  bool bFights = true;  // as written, something is hurt (she picks items up without a fight)
  INDEX ctTicks = 200;
};

// Ground with a sector (markers and the path search find each other through it).
const std::string strGround =
    "entity \"Classes\\WorldBase.ecl\"\n  \"Name\" = \"Ground\"\n  box (-60, -1, -60)-(60, 0, 60)\n"
    "  sector (-60, -10, -60)-(60, 40, 60)\nend\n";

const std::string strTemplate =
    "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Template\"\n  \"Template\" = true\n  at (40, 0, -40)\nend\n";

// A spawner of grunts, named "Gate"; the tactics scenes give it a holder.
std::string GruntGate(const std::string &strMore = "") {
  return strTemplate + "entity \"Classes\\EnemySpawner.ecl\"\n  \"Name\" = \"Gate\"\n  \"Template Target\" = @\"Template\"\n" +
         "  \"Count total\" = 3\n" + strMore + "  at (0, 0, -12)\nend\n";
}
// A watcher that starts the gate when she comes within 25 m.
const std::string strDoorman =
    "entity \"Classes\\WatchPlayers.ecl\"\n  \"Name\" = \"Doorman\"\n  \"Owner/Target\" = @\"Gate\"\n"
    "  \"Close Event type\" = \"Start event\"\n  \"Watch distance\" = 25\n  at (0, 0, -12)\nend\n";

std::string TacticsAround() {
  return GruntGate("  \"Tactics Holder\" = @\"Subject\"\n") + strDoorman +
         "entity \"Classes\\WatchPlayers.ecl\"\n  \"Name\" = \"Tactician\"\n  \"Owner/Target\" = @\"Subject\"\n"
         "  \"Close Event type\" = \"Trigger event\"\n  \"Watch distance\" = 25\n  at (0, 0, -12)\nend\n";
}

// An enemy that faces her 20 m ahead, drawn at a random size so that its stretch factor is used too.
Scene Roster(const char *strName, CDLLEntityClass &(*pfnClass)(), const char *strClassFile, std::vector<Line> alSubject = {}) {
  alSubject.push_back({"Apply random stretch", "true"});
  return Scene{.strName = strName, .pfnClass = pfnClass, .strClassFile = strClassFile, .alSubject = std::move(alSubject)};
}

// A spawner of grunts that a watcher starts when she comes within 25 m. Its template comes first: a
// level checks the target of a pointer by the properties the target has been given by then.
Scene Spawner(const char *strName, CDLLEntityClass &(*pfnClass)(), const char *strClassFile, const char *strDifficulty = "normal") {
  return Scene{.strName = strName, .pfnClass = pfnClass, .strClassFile = strClassFile,
               .alSubject = {{"Name", "\"Gate\""}, {"Template Target", "@\"Template\""}, {"Count total", "3"},
                             {"Double in valkor mode", "true"}},
               .strAt = "at (0, 0, -12)", .strBefore = strTemplate, .strAround = strDoorman, .strDifficulty = strDifficulty};
}

Scene Item(const char *strName, CDLLEntityClass &(*pfnClass)(), const char *strClassFile) {
  // A respawning item on her way, so that its respawn time is used; she takes it within the first second.
  return Scene{.strName = strName, .pfnClass = pfnClass, .strClassFile = strClassFile, .alSubject = {{"Respawn", "true"}},
               .strAt = "at (0, 0, -2)", .bWalks = true, .bFights = false, .ctTicks = 100};
}

// A piece of the level kit 8 m ahead of her, named "Subject" and triggered every second; nothing fights.
Scene Kit(const char *strName, CDLLEntityClass &(*pfnClass)(), const char *strClassFile, std::vector<Line> alSubject = {},
          const char *strAt = "at (0, 0, -8)", std::string strAround = "") {
  // A class without a name (a rolling stone) is not triggered.
  const bool bNamed = pfnClass().PropertyForName("Name") != nullptr;
  if (bNamed) alSubject.insert(alSubject.begin(), Line{"Name", "\"Subject\""});
  return Scene{.strName = strName, .pfnClass = pfnClass, .strClassFile = strClassFile, .alSubject = std::move(alSubject),
               .strAt = strAt, .strAround = std::move(strAround), .strTriggered = bNamed ? "Subject" : nullptr,
               .bFights = false, .ctTicks = 60};
}

// A square of worm markers, each linked to its two neighbours, "W0" named by the caller.
std::string WormSquare(const char *strW0) {
  const char *astrName[] = {strW0, "W1", "W2", "W3"};
  const char *astrAt[] = {"(0, 1, -8)", "(8, 1, -8)", "(8, 1, -16)", "(0, 1, -16)"};
  std::string str;
  for (int i = 1; i < 4; i++) {
    str += std::string("entity \"Classes\\WormMarker.ecl\"\n  \"Name\" = \"") + astrName[i] + "\"\n  \"Target 0\" = @\"" +
           astrName[(i + 1) % 4] + "\"\n  \"Target 1\" = @\"" + astrName[(i + 3) % 4] + "\"\n  at " + astrAt[i] + "\nend\n";
  }
  return str;
}

// Two markers a brush goes between, 2 m apart, the first named "Up".
const std::string strBrushMarkers =
    "entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"Up\"\n  \"Target\" = @\"Down\"\n  at (0, 2, -8)\nend\n"
    "entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"Down\"\n  \"Target\" = @\"Up\"\n  at (0, 0, -8)\nend\n";
constexpr const char *strBrushAt = "box (-1, 0, -0.25)-(1, 2, 0.25)\n  at (0, 0, -8)";

// Two ship markers 10 m apart, the first named "Bay 1", and a ship between them.
std::string ShipMarker(const char *strName, const char *strTarget, const char *strAt) {
  return std::string("entity \"Classes\\ShipMarker.ecl\"\n  \"Name\" = \"") + strName + "\"\n  \"Target\" = @\"" + strTarget +
         "\"\n  at " + strAt + "\nend\n";
}
constexpr const char *strShipAt = "box (-2, 1, -4)-(2, 3, 4)\n  at (0, 0, -20)";
// The world settings controller behind the background viewer, for the effects that write into it.
const std::string strSky =
    "entity \"Classes\\WorldSettingsController.ecl\"\n  \"Name\" = \"Settings\"\n  at (0, 10, 0)\nend\n"
    "entity \"Classes\\BackgroundViewer.ecl\"\n  \"World settings controller\" = @\"Settings\"\n  at (0, 12, 0)\nend\n";
// A model of the kit's own, for the classes that show one.
const Line lModel{"Model", "\"Models\\Props\\Lever\\Lever.mdl\""};

const std::vector<Scene> &Scenes() {
  static const std::vector<Scene> asc = {
      Roster("Grunt", &CGrunt::ClassRecord, "Classes\\Grunt.ecl"),
      Roster("GruntCommander", &CGrunt::ClassRecord, "Classes\\Grunt.ecl", {{"Type", "\"Grunt commander\""}}),
      Roster("GruntKinro", &CGruntKinro::ClassRecord, "Classes\\GruntKinro.ecl"),
      Roster("Guffy", &CGuffy::ClassRecord, "Classes\\Guffy.ecl"),
      Roster("Rocketman", &CHeadman::ClassRecord, "Classes\\Headman.ecl", {{"Type", "\"Rocketman\""}}),
      Roster("FireCracker", &CHeadman::ClassRecord, "Classes\\Headman.ecl", {{"Type", "\"Fire Cracker\""}}),
      Roster("Kamikaze", &CHeadman::ClassRecord, "Classes\\Headman.ecl", {{"Type", "\"Kamikaze\""}}),
      Roster("Scorpman", &CScorpman::ClassRecord, "Classes\\Scorpman.ecl"),
      Roster("Walker", &CWalker::ClassRecord, "Classes\\Walker.ecl"),
      Spawner("EnemySpawner", &CEnemySpawner::ClassRecord, "Classes\\EnemySpawner.ecl"),
      Spawner("EnemySpawner2", &CEnemySpawner2::ClassRecord, "Classes\\EnemySpawner2.ecl"),
      // At the highest difficulty the counts double.
      Spawner("EnemySpawnerValkor", &CEnemySpawner::ClassRecord, "Classes\\EnemySpawner.ecl", "valkor"),
      Spawner("EnemySpawner2Valkor", &CEnemySpawner2::ClassRecord, "Classes\\EnemySpawner2.ecl", "valkor"),
      Scene{.strName = "WatchPlayers", .pfnClass = &CWatchPlayers::ClassRecord, .strClassFile = "Classes\\WatchPlayers.ecl",
            .alSubject = {{"Owner/Target", "@\"Gate\""}, {"Close Event type", "\"Start event\""}, {"Watch distance", "25"}},
            .strAround = GruntGate()},
      // The watcher starts the spawner while the nearest enemy, a grunt that fights her, is within its distance.
      Scene{.strName = "WatchEnemies", .pfnClass = &CWatchEnemies::ClassRecord, .strClassFile = "Classes\\WatchEnemies.ecl",
            .alSubject = {{"Owner/Target", "@\"Gate\""}, {"Close Event type", "\"Start event\""}, {"Watch distance", "25"}},
            .strAround = GruntGate() + "entity \"Classes\\Grunt.ecl\"\n  \"Name\" = \"Pin\"\n  at (0, 0, -20) (180, 0, 0)\nend\n"},
      // A grunt that patrols between two markers while it fights.
      Scene{.strName = "EnemyMarker", .pfnClass = &CEnemyMarker::ClassRecord, .strClassFile = "Classes\\EnemyMarker.ecl",
            .alSubject = {{"Name", "\"Post 1\""}, {"Target", "@\"Post 2\""}, {"Patrol Time", "1"}, {"Marker Range", "2"}},
            .strAt = "at (4, 0, -16)",
            .strAround = "entity \"Classes\\EnemyMarker.ecl\"\n  \"Name\" = \"Post 2\"\n  \"Target\" = @\"Post 1\"\n"
                         "  at (-4, 0, -16)\nend\n"
                         "entity \"Classes\\Grunt.ecl\"\n  \"Marker\" = @\"Post 1\"\n  at (0, 0, -14) (180, 0, 0)\nend\n"},
      // A grunt behind a wall, that looks for her along the markers round it.
      Scene{.strName = "NavigationMarker", .pfnClass = &CNavigationMarker::ClassRecord,
            .strClassFile = "Classes\\NavigationMarker.ecl",
            .alSubject = {{"Name", "\"Path 1\""}, {"Target 0", "@\"Path 2\""}, {"Marker Range", "1"}},
            .strAt = "at (8, 0, -14)",
            .strAround = "entity \"Classes\\WorldBase.ecl\"\n  box (-6, 0, -9)-(6, 4, -8)\nend\n"
                         "entity \"Classes\\NavigationMarker.ecl\"\n  \"Name\" = \"Path 2\"\n  \"Target 0\" = @\"Path 1\"\n"
                         "  \"Target 1\" = @\"Path 3\"\n  at (8, 0, -4)\nend\n"
                         "entity \"Classes\\NavigationMarker.ecl\"\n  \"Name\" = \"Path 3\"\n  \"Target 0\" = @\"Path 2\"\n"
                         "  at (2, 0, -2)\nend\n"
                         "entity \"Classes\\Grunt.ecl\"\n  at (0, 0, -14) (180, 0, 0)\nend\n"},
      Scene{.strName = "TacticsStrafe", .pfnClass = &CTacticsHolder::ClassRecord, .strClassFile = "Classes\\TacticsHolder.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Type", "\"Damp angle strafe\""}}, .strAt = "at (0, 0, -10)",
            .strAround = TacticsAround()},
      Scene{.strName = "TacticsParallel", .pfnClass = &CTacticsHolder::ClassRecord, .strClassFile = "Classes\\TacticsHolder.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Type", "\"Parallel random distance\""}}, .strAt = "at (0, 0, -10)",
            .strAround = TacticsAround()},
      Scene{.strName = "TacticsStatic", .pfnClass = &CTacticsHolder::ClassRecord, .strClassFile = "Classes\\TacticsHolder.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Type", "\"Static random V distance\""}}, .strAt = "at (0, 0, -10)",
            .strAround = TacticsAround()},
      // A shooter 12 m ahead facing her, fired once a second: a dart, a flame burst, an iron ball.
      Scene{.strName = "ShooterDart", .pfnClass = &CShooter::ClassRecord, .strClassFile = "Classes\\Shooter.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Model", "\"ModelsMP\\Enemies\\Shooters\\Spout.mdl\""}},
            .strAt = "at (0, 1, -12) (180, 0, 0)", .strTriggered = "Subject", .ctTicks = 100},
      Scene{.strName = "ShooterFire", .pfnClass = &CShooter::ClassRecord, .strClassFile = "Classes\\Shooter.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Model", "\"ModelsMP\\Enemies\\Shooters\\Spout.mdl\""},
                          {"Type", "\"Fire\""}},
            .strAt = "at (0, 1, -4) (180, 0, 0)", .strTriggered = "Subject", .ctTicks = 100},
      Scene{.strName = "ShooterIronball", .pfnClass = &CShooter::ClassRecord, .strClassFile = "Classes\\Shooter.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Model", "\"ModelsMP\\Enemies\\Shooters\\Spout.mdl\""},
                          {"Type", "\"Ironball\""}},
            .strAt = "at (0, 1, -12) (180, 0, 0)", .strTriggered = "Subject", .ctTicks = 100},
      // A big head 8 m ahead walks up to her and says its name; a crate rider stands by with its riders.
      Kit("BigHead", &CBigHead::ClassRecord, "Classes\\BigHead.ecl", {{"Type", "\"Zombie\""}, {"Name sound", "\"Sounds\\Test\\Name.wav\""}}),
      Kit("CrateRider", &CCrateRider::ClassRecord, "Classes\\CrateRider.ecl", {{"Drive sound", "\"Sounds\\Test\\Engine.wav\""}}),
      Scene{.strName = "WeaponRocket", .pfnClass = &CWeapon::ClassRecord, .strClassFile = "Classes\\Weapon.ecl",
            .alSubject = {{"Name", "\"Subject\""}}, .strAt = "at (0, 1, -12) (180, 0, 0)", .strTriggered = "Subject"},
      Scene{.strName = "WeaponBullet", .pfnClass = &CWeapon::ClassRecord, .strClassFile = "Classes\\Weapon.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Bullet", "true"}}, .strAt = "at (0, 1, -12) (180, 0, 0)",
            .strTriggered = "Subject"},
      Scene{.strName = "Mine", .pfnClass = &CMine::ClassRecord, .strClassFile = "Classes\\Mine.ecl", .strAt = "at (0, 0, -4)",
            .bWalks = true},
      Item("AmmoItem", &CAmmoItem::ClassRecord, "Classes\\AmmoItem.ecl"),
      Item("AmmoPack", &CAmmoPack::ClassRecord, "Classes\\AmmoPack.ecl"),
      Item("ArmorItem", &CArmorItem::ClassRecord, "Classes\\ArmorItem.ecl"),
      Item("HealthItem", &CHealthItem::ClassRecord, "Classes\\HealthItem.ecl"),
      Item("KeyItem", &CKeyItem::ClassRecord, "Classes\\KeyItem.ecl"),
      Item("MessageItem", &CMessageItem::ClassRecord, "Classes\\MessageItem.ecl"),
      Item("PowerUpItem", &CPowerUpItem::ClassRecord, "Classes\\PowerUpItem.ecl"),
      Item("WeaponItem", &CWeaponItem::ClassRecord, "Classes\\WeaponItem.ecl"),
      Kit("MovingBrush", &CMovingBrush::ClassRecord, "Classes\\MovingBrush.ecl", {{"Target", "@\"Up\""}}, strBrushAt,
          strBrushMarkers),
      // The marker is the first the brush heads for; its settings are read when the brush arrives.
      Scene{.strName = "MovingBrushMarker", .pfnClass = &CMovingBrushMarker::ClassRecord,
            .strClassFile = "Classes\\MovingBrushMarker.ecl",
            .alSubject = {{"Name", "\"Up\""}, {"Target", "@\"Down\""}}, .strAt = "at (0, 2, -8)",
            .strAround = "entity \"Classes\\MovingBrushMarker.ecl\"\n  \"Name\" = \"Down\"\n  \"Target\" = @\"Up\"\n"
                         "  at (0, 0, -8)\nend\n"
                         "entity \"Classes\\MovingBrush.ecl\"\n  \"Name\" = \"Lift\"\n  \"Target\" = @\"Up\"\n"
                         "  box (-1, 0, -0.25)-(1, 2, 0.25)\n  at (0, 0, -8)\nend\n",
            .strTriggered = "Lift", .bFights = false, .ctTicks = 60},
      Kit("MovableModel", &CMovableModel::ClassRecord, "Classes\\MovableModel.ecl",
          {{"Heading Rotation", "30"}, {"Z Translation", "1"}}),
      Kit("ModelHolder", &CModelHolder::ClassRecord, "Classes\\ModelHolder.ecl"),
      Kit("ModelHolder2", &CModelHolder2::ClassRecord, "Classes\\ModelHolder2.ecl"),
      Kit("ModelHolder3", &CModelHolder3::ClassRecord, "Classes\\ModelHolder3.ecl"),
      Kit("Pendulum", &CPendulum::ClassRecord, "Classes\\Pendulum.ecl", {}, strBrushAt),
      Kit("Eruptor", &CEruptor::ClassRecord, "Classes\\Eruptor.ecl", {{"Er Spawn time", "1"}}, "at (3, 1.5, -7) (42.71, 0, 0)"),
      Kit("Switch", &CSwitch::ClassRecord, "Classes\\Switch.ecl", {lModel}),
      // She walks into its pull.
      Scene{.strName = "GravityMarker", .pfnClass = &CGravityMarker::ClassRecord, .strClassFile = "Classes\\GravityMarker.ecl",
            .alSubject = {{"Name", "\"Subject\""}}, .strAt = "at (0, 0, -4)", .bWalks = true, .bFights = false,
            .ctTicks = 60},
      // A devil marker that tells the boss in its short intro, far off, its fight area once a second.
      // A chain of two summoner markers, as a summoner's teleport chain; the subject the first.
      Scene{.strName = "SummonerMarker", .pfnClass = &CSummonerMarker::ClassRecord,
            .strClassFile = "Classes\\SummonerMarker.ecl",
            .alSubject = {{"Name", "\"Tele 1\""}, {"Target", "@\"Tele 2\""}, {"Marker Range", "3"}},
            .strAt = "at (10, 0, -20)",
            .strAround = "entity \"Classes\\SummonerMarker.ecl\"\n  \"Name\" = \"Tele 2\"\n  at (-10, 0, -20)\nend\n",
            .bFights = false, .ctTicks = 10},
      Scene{.strName = "DevilMarker", .pfnClass = &CDevilMarker::ClassRecord, .strClassFile = "Classes\\DevilMarker.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Action", "\"Force attack radius\""}, {"Devil", "@\"Boss\""}},
            .strAt = "at (0, 0, -30)",
            .strAround = "entity \"Classes\\Devil.ecl\"\n  \"Name\" = \"Boss\"\n  \"MP Intro\" = true\n"
                         "  at (0, 0, -200)\nend\n",
            .strTriggered = "Subject", .bFights = false, .ctTicks = 60},
      // A loop of two ship markers, the subject the first; its trigger sends its path to the other.
      Kit("PyramidSpaceShipMarker", &CPyramidSpaceShipMarker::ClassRecord, "Classes\\PyramidSpaceShipMarker.ecl",
          {{"Target", "@\"Next\""}, {"Space ship", "@\"Next\""}}, "at (0, 0, -8)",
          "entity \"Classes\\PyramidSpaceShipMarker.ecl\"\n  \"Name\" = \"Next\"\n  \"Target\" = @\"Subject\"\n"
          "  at (4, 0, -8)\nend\n"),
      // A worm of three round a square of markers, the subject its head; later triggers change nothing.
      Kit("Worm", &CWorm::ClassRecord, "Classes\\Worm.ecl", {{"Marker", "@\"W0\""}, {"Speed", "1"}}, "at (0, 1, -8)",
          "entity \"Classes\\WormMarker.ecl\"\n  \"Name\" = \"W0\"\n  \"Target 0\" = @\"W1\"\n  \"Target 1\" = @\"W3\"\n"
          "  at (0, 1, -8)\nend\n" + WormSquare("W0")),
      // The subject a corner of the square the worm crawls round, and whose goal it can become.
      Kit("WormMarker", &CWormMarker::ClassRecord, "Classes\\WormMarker.ecl",
          {{"Target 0", "@\"W1\""}, {"Target 1", "@\"W3\""}, {"Worm", "@\"Head\""}}, "at (0, 1, -8)",
          "entity \"Classes\\Worm.ecl\"\n  \"Name\" = \"Head\"\n  \"Marker\" = @\"Subject\"\n  \"Speed\" = 1\n"
          "  at (0, 1, -8)\nend\n" + WormSquare("Subject")),
      // The pyramid space ship, told every second to fire its beams at once down at a marker, its doors
      // opening, the charge's effectors spawned by its stretch.
      Scene{.strName = "PyramidSpaceShip", .pfnClass = &CPyramidSpaceShip::ClassRecord,
            .strClassFile = "Classes\\PyramidSpaceShip.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Beam hit target marker", "@\"Mark\""}},
            .strAt = "at (0, 20, -8)",
            .strAround = "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Mark\"\n  at (0, 0, -8)\nend\n"
                         "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Go\"\n  \"Target 01\" = @\"Subject\"\n"
                         "  \"Event type Target 01\" = \"Start environment event\"\n  at (2, 0, 0)\nend\n",
            .strTriggered = "Go", .bFights = false, .ctTicks = 60},
      // A larva's wall battery that a damager hits every second: its stages, its breakdown and its wreck.
      Scene{.strName = "DavidorLarvaBattery", .pfnClass = &CDavidorLarvaBattery::ClassRecord,
            .strClassFile = "Classes\\DavidorLarvaBattery.ecl", .alSubject = {{"Name", "\"Subject\""}},
            .strAt = "at (0, 2, -20)",
            .strAround = "entity \"Classes\\Damager.ecl\"\n  \"Name\" = \"Hit\"\n  \"Entity to Damage\" = @\"Subject\"\n"
                         "  \"Ammount\" = 30\n  at (2, 0, 0)\nend\n",
            .strTriggered = "Hit", .ctTicks = 100},
      // A larva's floor charger switched on by a trigger that also sets a damager on its one battery, until
      // the battery breaks down and the charger switches itself off.
      Scene{.strName = "DavidorLarvaCharger", .pfnClass = &CDavidorLarvaCharger::ClassRecord,
            .strClassFile = "Classes\\DavidorLarvaCharger.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Wall Battery 01", "@\"Cell\""}}, .strAt = "at (0, 0, -8)",
            .strAround = "entity \"Classes\\DavidorLarvaBattery.ecl\"\n  \"Name\" = \"Cell\"\n  at (0, 2, -20)\nend\n"
                         "entity \"Classes\\Damager.ecl\"\n  \"Name\" = \"Hit\"\n  \"Entity to Damage\" = @\"Cell\"\n"
                         "  \"Ammount\" = 30\n  at (2, 0, 0)\nend\n"
                         "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Go\"\n  \"Target 01\" = @\"Subject\"\n"
                         "  \"Target 02\" = @\"Hit\"\n  at (2, 0, 0)\nend\n",
            .strTriggered = "Go", .ctTicks = 100},
      // She walks into the field, which pushes her (and what else it may) out.
      Scene{.strName = "PlayerBlocker", .pfnClass = &CPlayerBlocker::ClassRecord, .strClassFile = "Classes\\PlayerBlocker.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Block Enemies", "true"}, {"Block Movable Entities", "true"}},
            .strAt = "at (0, 0, -4)", .bWalks = true, .bFights = false, .ctTicks = 60},
      // The rest of the level kit: each placed 8 m ahead and triggered every second. A brush gets a box.
      Kit("PlayerParenter", &CPlayerParenter::ClassRecord, "Classes\\PlayerParenter.ecl", {{"Entity to Parent", "@\"Lamp\""}},
          "at (0, 0, -8)", "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Lamp\"\n  at (2, 0, -6)\nend\n"),
      Kit("AnimationChanger", &CAnimationChanger::ClassRecord, "Classes\\AnimationChanger.ecl"),
      Kit("AnimationHub", &CAnimationHub::ClassRecord, "Classes\\AnimationHub.ecl"),
      Kit("AreaMarker", &CAreaMarker::ClassRecord, "Classes\\AreaMarker.ecl"),
      Kit("Caster", &CCaster::ClassRecord, "Classes\\Caster.ecl"),
      Kit("Condition", &CCondition::ClassRecord, "Classes\\Condition.ecl"),
      Kit("Counter", &CCounter::ClassRecord, "Classes\\Counter.ecl"),
      Kit("Damager", &CDamager::ClassRecord, "Classes\\Damager.ecl"),
      Kit("DoorController", &CDoorController::ClassRecord, "Classes\\DoorController.ecl"),
      Kit("MessageHolder", &CMessageHolder::ClassRecord, "Classes\\MessageHolder.ecl"),
      Kit("MusicChanger", &CMusicChanger::ClassRecord, "Classes\\MusicChanger.ecl"),
      Kit("MusicHolder", &CMusicHolder::ClassRecord, "Classes\\MusicHolder.ecl"),
      Kit("PlaneTransceiver", &CPlaneTransceiver::ClassRecord, "Classes\\PlaneTransceiver.ecl"),
      Kit("PreciseTeleport", &CPreciseTeleport::ClassRecord, "Classes\\PreciseTeleport.ecl"),
      Kit("PropertyChanger", &CPropertyChanger::ClassRecord, "Classes\\PropertyChanger.ecl"),
      Kit("SoundHolder", &CSoundHolder::ClassRecord, "Classes\\SoundHolder.ecl"),
      Kit("Store", &CStore::ClassRecord, "Classes\\Store.ecl"),
      // She stands in the teleport's field.
      Kit("Teleport", &CTeleport::ClassRecord, "Classes\\Teleport.ecl", {}, "at (0, 0, 0)"),
      Kit("TimeController", &CTimeController::ClassRecord, "Classes\\TimeController.ecl"),
      Kit("TouchField", &CTouchField::ClassRecord, "Classes\\TouchField.ecl", {}, "box (-2, 0, -2)-(2, 2, 2)\n  at (0, 0, 0)"),
      Kit("Trigger", &CTrigger::ClassRecord, "Classes\\Trigger.ecl"),
      Kit("Trigger2", &CTrigger2::ClassRecord, "Classes\\Trigger2.ecl"),
      Kit("VoiceHolder", &CVoiceHolder::ClassRecord, "Classes\\VoiceHolder.ecl"),
      Kit("WorldLink", &CWorldLink::ClassRecord, "Classes\\WorldLink.ecl"),
      Kit("Bouncer", &CBouncer::ClassRecord, "Classes\\Bouncer.ecl", {}, strBrushAt),
      Kit("DestroyableArchitecture", &CDestroyableArchitecture::ClassRecord, "Classes\\DestroyableArchitecture.ecl", {},
          strBrushAt),
      Kit("ModelDestruction", &CModelDestruction::ClassRecord, "Classes\\ModelDestruction.ecl"),
      Kit("MovableBrush", &CMovableBrush::ClassRecord, "Classes\\MovableBrush.ecl", {{"Heading Rotation", "30"}}, strBrushAt),
      Kit("PhotoAlbum", &CPhotoAlbum::ClassRecord, "Classes\\PhotoAlbum.ecl"),
      Kit("RollingStone", &CRollingStone::ClassRecord, "Classes\\RollingStone.ecl", {{"Start Speed", "5"}}, "at (0, 1, -8)"),
      Kit("SafeDoor", &CSafeDoor::ClassRecord, "Classes\\SafeDoor.ecl"),
      Kit("SafeDoorEvent", &CSafeDoorEvent::ClassRecord, "Classes\\SafeDoorEvent.ecl"),
      // A trigger stops the bus a second in, so that its blow-up plays the numbers too.
      Scene{.strName = "CrateBus", .pfnClass = &CCrateBus::ClassRecord, .strClassFile = "Classes\\CrateBus.ecl",
            .alSubject = {{"Name", "\"Subject\""}}, .strAt = "at (0, 0, -30) (90, 0, 0)",
            .strAround = "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Stopper\"\n  \"Target 01\" = @\"Subject\"\n"
                         "  \"Event type Target 01\" = \"Stop event\"\n  at (0, 0, -4)\nend\n",
            .strTriggered = "Stopper", .bFights = false, .ctTicks = 80},
      Kit("Ship", &CShip::ClassRecord, "Classes\\Ship.ecl", {{"Target", "@\"Bay 1\""}}, strShipAt,
          ShipMarker("Bay 1", "Bay 2", "(10, 0, -20)") + ShipMarker("Bay 2", "Bay 1", "(-10, 0, -20)")),
      Scene{.strName = "ShipMarker", .pfnClass = &CShipMarker::ClassRecord, .strClassFile = "Classes\\ShipMarker.ecl",
            .alSubject = {{"Name", "\"Bay 1\""}, {"Target", "@\"Bay 2\""}}, .strAt = "at (10, 0, -20)",
            .strAround = ShipMarker("Bay 2", "Bay 1", "(-10, 0, -20)") +
                         "entity \"Classes\\Ship.ecl\"\n  \"Name\" = \"Hull\"\n  \"Target\" = @\"Bay 1\"\n  " + strShipAt +
                         "\nend\n",
            .strTriggered = "Hull", .bFights = false, .ctTicks = 60},
      Kit("SurveillanceBrush", &CSurveillanceBrush::ClassRecord, "Classes\\SurveillanceBrush.ecl", {}, strBrushAt),
      Kit("BlendController", &CBlendController::ClassRecord, "Classes\\BlendController.ecl"),
      Kit("EnvironmentBase", &CEnvironmentBase::ClassRecord, "Classes\\EnvironmentBase.ecl"),
      Kit("EnvironmentMarker", &CEnvironmentMarker::ClassRecord, "Classes\\EnvironmentMarker.ecl"),
      Kit("FogMarker", &CFogMarker::ClassRecord, "Classes\\FogMarker.ecl"),
      // A cannon blast at the marker each second, stretched by its number.
      Kit("EffectMarker", &CEffectMarker::ClassRecord, "Classes\\EffectMarker.ecl",
          {{"Effect type", "\"Basic effect\""}, {"Basic effect type", "\"Cannon\""}}),
      // Rain fading in around her, the holder chained from the world's settings as a level has it.
      Scene{.strName = "EnvironmentParticlesHolder", .pfnClass = &CEnvironmentParticlesHolder::ClassRecord,
            .strClassFile = "Classes\\EnvironmentParticlesHolder.ecl",
            .alSubject = {{"Name", "\"Subject\""}, {"Type", "\"Rain\""}, {"Height map box", "(-20, -5, -20)-(20, 20, 20)"}},
            .strAt = "at (0, 0, -8)",
            .strAround = "entity \"Classes\\WorldSettingsController.ecl\"\n  \"Name\" = \"Settings\"\n"
                         "  \"Environment Particles Holder\" = @\"Subject\"\n  at (0, 10, 0)\nend\n"
                         "entity \"Classes\\BackgroundViewer.ecl\"\n  \"World settings controller\" = @\"Settings\"\n"
                         "  at (0, 12, 0)\nend\n",
            .bStarted = true, .bFights = false, .ctTicks = 60},
      // Lava erupting 8 m ahead of her after each of its pauses, whatever their lengths.
      Kit("ParticlesHolder", &CParticlesHolder::ClassRecord, "Classes\\ParticlesHolder.ecl", {{"Type", "\"Lava Erupting\""}}),
      // A bolt down to a marker each second, with the sky's flash and a lamp's animation.
      Kit("Lightning", &CLightning::ClassRecord, "Classes\\Lightning.ecl",
          {{"Target", "@\"Bolt end\""}, {"Light", "@\"Lamp\""}, {"Sound delay", "0.5"}}, "at (0, 20, -8)",
          strSky + "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Bolt end\"\n  at (0, 0, -8)\nend\n"
                   "entity \"Classes\\Light.ecl\"\n  \"Name\" = \"Lamp\"\n  at (0, 4, -8)\nend\n"),
      // A storm started at full strength half a second in, which strikes its two lightnings.
      Kit("StormController", &CStormController::ClassRecord, "Classes\\StormController.ecl",
          {{"Lightning 1", "@\"Bolt 1\""}, {"Lightning 2", "@\"Bolt 2\""}}, "at (0, 10, -8)",
          strSky + "entity \"Classes\\Marker.ecl\"\n  \"Name\" = \"Bolt end\"\n  at (0, 0, -8)\nend\n"
                   "entity \"Classes\\Lightning.ecl\"\n  \"Name\" = \"Bolt 1\"\n  \"Target\" = @\"Bolt end\"\n"
                   "  at (-2, 20, -8)\nend\n"
                   "entity \"Classes\\Lightning.ecl\"\n  \"Name\" = \"Bolt 2\"\n  \"Target\" = @\"Bolt end\"\n"
                   "  at (2, 20, -8)\nend\n"
                   "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Storm breaks\"\n  \"Auto start\" = true\n"
                   "  \"Wait\" = 0.5\n  \"Target 01\" = @\"Subject\"\n"
                   "  \"Event type Target 01\" = \"Start environment event\"\nend\n"),
      // Fireworks 10 m above the floor ahead of her, set off every second, bursts flying over each other.
      Kit("Fireworks", &CFireworks::ClassRecord, "Classes\\Fireworks.ecl", {}, "at (0, 10, -8)"),
      // A rocket blast on the floor 8 m ahead of her every second, that reaches her.
      Kit("Explosion", &CExplosion::ClassRecord, "Classes\\Explosion.ecl", {{"Max Trigs", "-1"}, {"Damage", "5"}},
          "at (0, 0.5, -8)"),
      Kit("CustomDebris", &CCustomDebris::ClassRecord, "Classes\\CustomDebris.ecl"),
      // Switched on at the start by a trigger: a meteor a tick onto the ring around the shower, her place
      // within it.
      Kit("MeteorShower", &CMeteorShower::ClassRecord, "Classes\\MeteorShower.ecl",
          {{"Density (1-100)", "99"}, {"Shoot Angle", "(0, -60, 0)"}, {"Launch distance", "60"}}, "at (0, 0, -8)",
          "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Rain start\"\n  \"Auto start\" = true\n  \"Wait\" = 0.2\n"
          "  \"Target 01\" = @\"Subject\"\n  \"Event type Target 01\" = \"Start environment event\"\nend\n"),
      Kit("GradientMarker", &CGradientMarker::ClassRecord, "Classes\\GradientMarker.ecl"),
      Kit("HazeMarker", &CHazeMarker::ClassRecord, "Classes\\HazeMarker.ecl"),
      Kit("Light", &CLight::ClassRecord, "Classes\\Light.ecl"),
      Kit("MirrorMarker", &CMirrorMarker::ClassRecord, "Classes\\MirrorMarker.ecl"),
      Kit("WorldBase", &CWorldBase::ClassRecord, "Classes\\WorldBase.ecl", {}, "box (4, 0, -10)-(6, 2, -8)"),
      Kit("HudPicHolder", &CHudPicHolder::ClassRecord, "Classes\\HudPicHolder.ecl"),
      Kit("TextFXHolder", &CTextFXHolder::ClassRecord, "Classes\\TextFXHolder.ecl"),
      Kit("VFXRenderer", &CVFXRenderer::ClassRecord, "Classes\\VFXRenderer.ecl"),
      Kit("Camera", &CCamera::ClassRecord, "Classes\\Camera.ecl"),
      // A loop of two camera markers, the subject the first.
      Kit("CameraMarker", &CCameraMarker::ClassRecord, "Classes\\CameraMarker.ecl", {{"Target", "@\"Next\""}},
          "at (0, 0, -8)",
          "entity \"Classes\\CameraMarker.ecl\"\n  \"Name\" = \"Next\"\n  \"Target\" = @\"Subject\"\n  at (4, 0, -8)\nend\n"),
      Kit("PlayerActionMarker", &CPlayerActionMarker::ClassRecord, "Classes\\PlayerActionMarker.ecl"),
      Kit("PlayerMarker", &CPlayerMarker::ClassRecord, "Classes\\PlayerMarker.ecl"),
      // Switched on at the start by a trigger: her alternative view, a model holder riding before it.
      Kit("AdvancedPlayerParenter", &CAdvancedPlayerParenter::ClassRecord, "Classes\\AdvancedPlayerParenter.ecl",
          {{"Target", "@\"Rider\""}}, "at (0, 0, -8)",
          "entity \"Classes\\ModelHolder2.ecl\"\n  \"Name\" = \"Rider\"\n  at (4, 0, -8)\nend\n"
          "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Rider start\"\n  \"Auto start\" = true\n  \"Wait\" = 0.2\n"
          "  \"Target 01\" = @\"Subject\"\n  \"Event type Target 01\" = \"Start event\"\nend\n"),
      // Switched on at the start by a trigger, as the advanced parenter: the controller keeps the colt in her
      // hands; the flashlight carries a light to where she aims.
      Kit("PlayerController", &CPlayerController::ClassRecord, "Classes\\PlayerController.ecl", {{"Weapon", "\"Colt\""}},
          "at (0, 0, -8)",
          "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Keeper start\"\n  \"Auto start\" = true\n  \"Wait\" = 0.2\n"
          "  \"Target 01\" = @\"Subject\"\n  \"Event type Target 01\" = \"Start event\"\nend\n"),
      Kit("Flashlight", &CFlashlight::ClassRecord, "Classes\\Flashlight.ecl", {{"Light", "@\"Torch\""}}, "at (0, 0, -8)",
          "entity \"Classes\\Light.ecl\"\n  \"Name\" = \"Torch\"\n  at (4, 3, -8)\nend\n"
          "entity \"Classes\\Trigger.ecl\"\n  \"Name\" = \"Torch start\"\n  \"Auto start\" = true\n  \"Wait\" = 0.2\n"
          "  \"Target 01\" = @\"Subject\"\n  \"Event type Target 01\" = \"Start event\"\nend\n"),
      // A launcher an owner starts: it lobs at her from 8 m.
      Scene{.strName = "ShitgunStationery", .pfnClass = &CShitgunStationery::ClassRecord,
            .strClassFile = "Classes\\ShitgunStationery.ecl", .alSubject = {{"Name", "\"Subject\""}},
            .strAt = "at (0, 1, -8) (180, 0, 0)", .bStarted = true, .bFights = false, .ctTicks = 60},
      Kit("EnemyCounter", &CEnemyCounter::ClassRecord, "Classes\\EnemyCounter.ecl"),
      Kit("TacticsChanger", &CTacticsChanger::ClassRecord, "Classes\\TacticsChanger.ecl"),
      Scene{.strName = "CustomEnemy", .pfnClass = &CCustomEnemy::ClassRecord, .strClassFile = "Classes\\CustomEnemy.ecl",
            .bFights = false, .ctTicks = 100},
  };
  return asc;
}

// ---- the rows: the values each kind of number takes

std::string FloatText(FLOAT f) {
  char ach[32];
  snprintf(ach, sizeof(ach), "%.9g", f);
  return ach;
}
std::vector<std::string> FloatValues() {
  return {"0", "-1", FloatText(std::numeric_limits<FLOAT>::lowest()), FloatText(std::numeric_limits<FLOAT>::max()),
          "1e-45", "3e38", "-3e38", "nan"};
}
std::vector<std::string> WholeValues() {
  return {"0", "-1", std::to_string(std::numeric_limits<INDEX>::min()), std::to_string(std::numeric_limits<INDEX>::max())};
}

// The values a property of that kind is played with; none for kinds that take no number.
std::vector<std::string> ValuesOf(CEntityProperty::PropertyType ept) {
  std::vector<std::string> astr;
  switch (ept) {
    case CEntityProperty::EPT_FLOAT:
    case CEntityProperty::EPT_RANGE:
    case CEntityProperty::EPT_ANGLE: return FloatValues();
    case CEntityProperty::EPT_ENUM:
    case CEntityProperty::EPT_INDEX:
    case CEntityProperty::EPT_ANIMATION:
    case CEntityProperty::EPT_ILLUMINATIONTYPE: return WholeValues();
    case CEntityProperty::EPT_FLAGS: return {"0", "0xFFFFFFFF"};
    case CEntityProperty::EPT_FLOAT3D:
    case CEntityProperty::EPT_ANGLE3D:
      for (const std::string &str : FloatValues()) astr.push_back("(" + str + ", " + str + ", " + str + ")");
      return astr;
    case CEntityProperty::EPT_FLOATAABBOX3D:
      for (const std::string &str : FloatValues()) astr.push_back("(0, 0, 0)-(" + str + ", " + str + ", " + str + ")");
      return astr;
    default: return astr;
  }
}

struct Row {
  std::string strProperty, strValue;
};

// Every visible property that takes a number, of the class and its bases, most derived first (a level
// finds a name there first), each with every value of its kind.
std::vector<Row> RowsOf(const CDLLEntityClass &dec) {
  std::vector<Row> arw;
  std::set<std::string> setSeen;
  for (const CDLLEntityClass *pdec = &dec; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    for (INDEX i = 0; i < pdec->dec_ctProperties; i++) {
      const CEntityProperty &ep = pdec->dec_aepProperties[i];
      if (ep.ep_strName[0] == 0 || !setSeen.insert(ep.ep_strName).second) continue;
      for (const std::string &str : ValuesOf(ep.ep_eptType)) arw.push_back(Row{ep.ep_strName, str});
    }
  }
  return arw;
}

// The scene's level with the row's value on the subject (a row without a property is the scene as
// written), and the lines the subject's entity spans.
struct LevelText {
  std::string strText;
  INDEX iSubjectFirst, iSubjectLast;
};
LevelText SceneLevel(const Scene &sc, const Row &rw) {
  std::string strSubject = std::string("entity \"") + sc.strClassFile + "\"\n";
  bool bSet = false;
  for (const Line &l : sc.alSubject) {
    const bool bRow = rw.strProperty == l.strProperty;
    strSubject += std::string("  \"") + l.strProperty + "\" = " + (bRow ? rw.strValue : std::string(l.strValue)) + "\n";
    bSet |= bRow;
  }
  if (!bSet && !rw.strProperty.empty()) strSubject += "  \"" + rw.strProperty + "\" = " + rw.strValue + "\n";
  strSubject += std::string("  ") + sc.strAt + "\nend\n";
  const std::string strBefore = "vorlund-level 1\nworld \"Values\"\nseed 31\n" + strGround + sc.strBefore;
  const auto Lines = [](const std::string &str) { return (INDEX)std::count(str.begin(), str.end(), '\n'); };
  const INDEX iFirst = Lines(strBefore) + 1;
  return LevelText{strBefore + strSubject + sc.strAround, iFirst, iFirst + Lines(strSubject) - 1};
}

class CombatValuesTest : public PlayerTest, public ::testing::WithParamInterface<Scene> {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Only the module's data: the scenes fight with the real classes, never the tests' stand-ins.
    _pFileSystem->SetDataRoot(m_pathWrite.c_str());
    _pFileSystem->AddDataRoot(VL_DATA_DIR);
    SessionChoices asc;
    ParseSessionOption("--gibs", "off", asc);
    ParseSessionOption("--difficulty", GetParam().strDifficulty, asc);
    StartNewSession();
    ApplySessionChoices(asc);
    // The rows keep no record of events or particles: only positions, health and warnings are read.
    _pRecorder->rec_bEvents = FALSE;
    _pRecorder->rec_bParticles = FALSE;
  }

  // What became of a row: "" when it played or was refused as it should be, else what went wrong.
  std::string Play(const Scene &sc, const LevelText &lt, bool bAsWritten) {
    // A scene of this size handles some thousands of events a tick; a chain that does not end is cut soon.
    m_pwo->wo_ctMaxDeliveriesPerTick = 200000;
    try {
      ParseLevel_t(*m_pwo, lt.strText.c_str(), strLevelFile);
    } catch (const CEngineError &err) {
      const std::string strError = err.strError.c_str();
      for (INDEX i = lt.iSubjectFirst; i <= lt.iSubjectLast; i++) {
        if (strError.rfind(std::string(strLevelFile) + ":" + std::to_string(i) + ": ", 0) == 0) return "";
      }
      return "refused without naming a line of the subject: " + strError;
    }
    CPlayerCharacter pc;
    pc.pc_strName = "Ava";
    pc.pc_aubGUID[0] = 1;
    _pNetwork->JoinPlayer_t(0, pc, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0)), TRUE);
    const size_t iWarnings = _pRecorder->rec_astrWarnings.size();
    for (INDEX iTick = 1; iTick <= sc.ctTicks; iTick++) {
      // The colt fires a shot a press: she presses every second and a half, so that a grunt lives to fight.
      CPlayerAction pa;
      pa.pa_ulButtons = iTick % 30 == 1 ? (ULONG)BUTTON_FIRE : 0u;
      if (sc.bWalks && iTick <= 20) pa.pa_vTranslation = FLOAT3D(0, 0, -5);
      _pNetwork->SetPlayerAction(0, pa);
      if (sc.bStarted && iTick == 1) {
        if (CEntity *pen = m_pwo->EntityWithName("Subject")) pen->SendEvent(EStart());
      }
      if (sc.strTriggered != nullptr && iTick % 20 == 0) {
        if (CEntity *pen = m_pwo->EntityWithName(sc.strTriggered)) pen->SendEvent(ETrigger());
      }
      try {
        m_pwo->RunTick();
      } catch (const CEngineError &err) {
        return "tick " + std::to_string(iTick) + ": the game ended: " + err.strError.c_str();
      }
      for (size_t i = iWarnings; i < _pRecorder->rec_astrWarnings.size(); i++) {
        const std::string str = _pRecorder->rec_astrWarnings[i].c_str();
        if (str.find("the most a tick delivers") != std::string::npos) return str;
      }
      std::string strWrong;
      m_pwo->ForEachEntity([&](CEntity *pen) {
        if (!strWrong.empty()) return;
        const FLOAT3D v = pen->GetPlacement().pl_PositionVector;
        const auto *plive = dynamic_cast<const CLiveEntity *>(pen);
        char ach[256];
        if (!IsFinite(v)) {
          snprintf(ach, sizeof(ach), "stands at (%g, %g, %g)", v(1), v(2), v(3));
        } else if (plive != nullptr && !std::isfinite(plive->GetHealth())) {
          snprintf(ach, sizeof(ach), "has health %g", plive->GetHealth());
        } else {
          return;
        }
        strWrong = "tick " + std::to_string(iTick) + ": " + pen->GetClassName() + " " + std::to_string(pen->en_ulID) +
                   " \"" + pen->GetName().c_str() + "\" " + ach;
      });
      if (!strWrong.empty()) return strWrong;
    }
    if (bAsWritten && sc.bFights && _pRecorder->rec_adDamage.empty()) return "nothing was hurt: the scene does not fight";
    return SavedFinite();
  }

  // What the world would save holds only finite floats, and the save loads again: "" when so.
  std::string SavedFinite() {
    std::string strWrong;
    m_pwo->ForEachEntity([&](CEntity *pen) {
      for (const CDLLEntityClass *pdec = pen->GetClass(); pdec != nullptr && strWrong.empty(); pdec = pdec->dec_pdecBase) {
        for (INDEX i = 0; i < pdec->dec_ctProperties && strWrong.empty(); i++) {
          const CEntityProperty &ep = pdec->dec_aepProperties[i];
          for (const FLOAT f : FloatsOf(*pen, ep)) {
            if (std::isfinite(f) || IsMeantInfinite(*pen, ep, f)) continue;
            strWrong = std::string("saves ") + pen->GetClassName() + " " + std::to_string(pen->en_ulID) + " " +
                       ep.ShownName() + " = " + FloatText(f);
            break;
          }
        }
      }
    });
    if (!strWrong.empty()) return strWrong;
    try {
      CTMemoryStream strm;
      m_pwo->Save_t(strm);
      strm.SetPos_t(0);
      NewWorld();
      m_pwo->Load_t(strm);
    } catch (const CEngineError &err) {
      return std::string("the save does not load: ") + err.strError.c_str();
    }
    return "";
  }

  // The floats a property's member holds: none for a kind that holds no float.
  static std::vector<FLOAT> FloatsOf(const CEntity &en, const CEntityProperty &ep) {
    const auto *pub = reinterpret_cast<const UBYTE *>(&en) + ep.ep_slOffset;
    const auto Of = [](const FLOAT3D &v) { return std::vector<FLOAT>{v(1), v(2), v(3)}; };
    const auto Both = [](std::vector<FLOAT> af, const std::vector<FLOAT> &af2) {
      af.insert(af.end(), af2.begin(), af2.end());
      return af;
    };
    switch (ep.ep_eptType) {
      case CEntityProperty::EPT_FLOAT:
      case CEntityProperty::EPT_RANGE:
      case CEntityProperty::EPT_ANGLE: return {*reinterpret_cast<const FLOAT *>(pub)};
      case CEntityProperty::EPT_FLOAT3D:
      case CEntityProperty::EPT_ANGLE3D: return Of(*reinterpret_cast<const FLOAT3D *>(pub));
      case CEntityProperty::EPT_FLOATAABBOX3D: {
        const auto &box = *reinterpret_cast<const FLOATaabbox3D *>(pub);
        return Both(Of(box.Min()), Of(box.Max()));
      }
      case CEntityProperty::EPT_PLACEMENT3D: {
        const auto &pl = *reinterpret_cast<const CPlacement3D *>(pub);
        return Both(Of(pl.pl_PositionVector), Of(pl.pl_OrientationAngle));
      }
      default: return {};
    }
  }
  // A gravity marker whose fall-off equals its hot spot steps by an infinite amount: its pull ends there.
  static bool IsMeantInfinite(const CEntity &en, const CEntityProperty &ep, FLOAT f) {
    return dynamic_cast<const CGravityMarker *>(&en) != nullptr && std::string(ep.ep_strMember) == "m_fStep" && f > 0 &&
           std::isinf(f);
  }

  // Plays the row in a child process: a crash or a hang there is the row's failure, not the test's end.
  std::string PlayApart(const Scene &sc, const LevelText &lt, bool bAsWritten = false) {
    int aiPipe[2];
    if (pipe(aiPipe) != 0) return "no pipe";
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
      close(aiPipe[0]);
      const std::string strVerdict = "=" + Play(sc, lt, bAsWritten);
      const ssize_t ct = write(aiPipe[1], strVerdict.data(), strVerdict.size());
      _exit(ct == (ssize_t)strVerdict.size() ? 0 : 2);
    }
    close(aiPipe[1]);
    std::string strVerdict;
    const auto tmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(ctSecondsPerRow);
    bool bHung = false;
    for (;;) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tmEnd - std::chrono::steady_clock::now()).count();
      if (ms <= 0) {
        bHung = true;
        break;
      }
      pollfd pfd{aiPipe[0], POLLIN, 0};
      if (poll(&pfd, 1, (int)ms) <= 0) continue;
      char ach[512];
      const ssize_t ct = read(aiPipe[0], ach, sizeof(ach));
      if (ct <= 0) break;
      strVerdict.append(ach, (size_t)ct);
    }
    close(aiPipe[0]);
    if (bHung) kill(pid, SIGKILL);
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    if (bHung) return "hangs: no end within " + std::to_string(ctSecondsPerRow) + " s";
    if (strVerdict.empty()) {
      return WIFSIGNALED(iStatus) ? "crashes with signal " + std::to_string(WTERMSIG(iStatus))
                                  : "crashes with exit code " + std::to_string(WEXITSTATUS(iStatus)) + " (see the report above)";
    }
    return strVerdict.substr(1);
  }

  // A row plays in a second or so, a few under a loaded build; one still playing after this hangs.
  static constexpr int ctSecondsPerRow = 30;
};

TEST_P(CombatValuesTest, EveryNumberOfTheSubjectPlaysFiniteOrIsRefusedByLine) {
  const Scene &sc = GetParam();
  const std::vector<Row> arw = RowsOf(sc.pfnClass());
  ASSERT_FALSE(arw.empty()) << "the class takes no number";
  // The classes load once, here, for every row's process.
  const LevelText ltScene = SceneLevel(sc, Row{});
  ASSERT_NO_THROW(ParseLevel_t(*m_pwo, ltScene.strText.c_str(), strLevelFile)) << ltScene.strText;
  NewWorld();
  // The scene as written plays, and fights: otherwise its rows would show nothing.
  EXPECT_EQ(PlayApart(sc, ltScene, true), "") << ltScene.strText;
  for (const Row &rw : arw) {
    const LevelText lt = SceneLevel(sc, rw);
    const std::string strVerdict = PlayApart(sc, lt);
    EXPECT_EQ(strVerdict, "") << sc.strName << ": \"" << rw.strProperty << "\" = " << rw.strValue;
  }
}

// Classes that take numbers and that no scene of their own plays, on purpose: the player and its
// companions come with her join and play in every scene; their numbers come from her save.
CDLLEntityClass &(*const apfnWithoutScene[])() = {
    &CPlayer::ClassRecord, &CPlayerWeapons::ClassRecord, &CPlayerWeapons2::ClassRecord, &CPlayerWeaponsEffects::ClassRecord,
    &CPlayerAnimator::ClassRecord, &CPlayerView::ClassRecord,
};

using CombatValuesCoverageTest = PlayerTest;

// The roster's enemies share the enemy base's procedures, which the roster scenes play.
TEST_F(CombatValuesCoverageTest, EveryClassOfTheLibraryThatTakesNumbersHasAScene) {
  std::set<const CDLLEntityClass *> setPlayed;
  // A scene plays the numbers of its class's bases too (an item's scene those of the item base).
  for (const Scene &sc : Scenes()) {
    for (const CDLLEntityClass *pdec = &sc.pfnClass(); pdec != nullptr; pdec = pdec->dec_pdecBase) setPlayed.insert(pdec);
  }
  for (auto pfn : apfnWithoutScene) setPlayed.insert(&pfn());
  const CDLLEntityClass *pdecEnemy = &CEnemyBase::ClassRecord();
  std::vector<std::string> astrWithout;
  for (const std::string &strExport : _pClassLibrary->ListExports_t("Vorlund", "_DLLClass")) {
    const CDLLEntityClass *pdec = _pClassLibrary->FindClass_t("Vorlund", strExport);
    if (setPlayed.count(pdec) != 0 || pdec->IsDerivedFrom(pdecEnemy) || RowsOf(*pdec).empty()) continue;
    astrWithout.push_back(strExport);
  }
  EXPECT_EQ(astrWithout, std::vector<std::string>{}) << "classes that take numbers and have no scene";
}

INSTANTIATE_TEST_SUITE_P(Scenes, CombatValuesTest, ::testing::ValuesIn(Scenes()),
                         [](const ::testing::TestParamInfo<Scene> &info) { return std::string(info.param.strName); });

}  // namespace
