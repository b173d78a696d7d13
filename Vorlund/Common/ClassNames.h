/*
 * Gives module code one shared spelling for each class name, and two casts that turn a CEntity
 * pointer into a pointer to a given class. The constants stand alone: no table or index is built
 * from them, so their order carries no meaning. The casts do not read the constants themselves but
 * take the name from the class's record, through C::ClassRecord().dec_strName. Both test the
 * pointer first, then the name, then the C++ type, and give nullptr when a test fails, so a caller
 * has one result to check. Nothing here keeps state between calls.
 */
#pragma once
// The editor name of every class: the name its record exports, the one level files and class tests
// know it by. A class's record and every test of an entity's class take it from here, so a name
// spelled differently in a test fails to compile instead of never matching.
#include <Engine/Engine.h>

namespace vl::names {

// As inline variables these arrays are one object each for the whole program; a plain constexpr at
// namespace scope would give every source file a copy of its own. They are arrays, not pointers,
// so the length is part of the type: sizeof(AdvancedPlayerParenter) is 23, the 22 letters and the
// closing zero. Comparing one with == compares addresses, not text.
inline constexpr char AdvancedPlayerParenter[] = "AdvancedPlayerParenter";
inline constexpr char AirElemental[] = "AirElemental";
inline constexpr char AltPlayer[] = "AltPlayer";
// The identifier drops the blank, the text keeps it. Level files go by the text, so the blank is
// part of the name and has to stay.
inline constexpr char AmmoItem[] = "Ammo Item";
inline constexpr char AmmoPack[] = "Ammo Pack";
inline constexpr char AnimationChanger[] = "AnimationChanger";
inline constexpr char AnimationHub[] = "AnimationHub";
inline constexpr char AreaMarker[] = "AreaMarker";
inline constexpr char ArmorItem[] = "Armor Item";
inline constexpr char BackgroundViewer[] = "Background Viewer";
inline constexpr char BasicEffect[] = "BasicEffect";
inline constexpr char Beast[] = "Beast";
inline constexpr char BigHead[] = "BigHead";
// The second word is in lower case, as in "Cannon ball", "Devil projectile", "Storm controller"
// and "World link", while "Jex Projectile" has a capital. The case cannot be worked out from the
// identifier, so take the text from here.
inline constexpr char BlendController[] = "Blend controller";
inline constexpr char Blocker[] = "Blocker";
inline constexpr char BloodSpray[] = "Blood Spray";
inline constexpr char Boneman[] = "Boneman";
inline constexpr char Bouncer[] = "Bouncer";
inline constexpr char Bullet[] = "Bullet";
inline constexpr char Camera[] = "Camera";
inline constexpr char CameraMarker[] = "Camera Marker";
inline constexpr char CannonBall[] = "Cannon ball";
inline constexpr char CannonRotating[] = "CannonRotating";
inline constexpr char CannonStatic[] = "CannonStatic";
inline constexpr char ChainsawFreak[] = "ChainsawFreak";
inline constexpr char Condition[] = "Condition";
inline constexpr char Copier[] = "Copier";
inline constexpr char Counter[] = "Counter";
inline constexpr char CrateBus[] = "CrateBus";
inline constexpr char CrateRider[] = "CrateRider";
inline constexpr char CreditsHolder[] = "CreditsHolder";
// The custom debris template: its class ID is the movable brush's too, so it is found by this name only.
inline constexpr char CustomDebris[] = "CDebris";
inline constexpr char CustomEnemy[] = "CustomEnemy";
inline constexpr char CyclicReminder[] = "CyclicReminder";
inline constexpr char Damager[] = "Damager";
inline constexpr char DavidorLarva[] = "DavidorLarva";
inline constexpr char DavidorLarvaBattery[] = "DavidorLarvaBattery";
inline constexpr char DavidorLarvaCharger[] = "DavidorLarvaCharger";
// One letter away from the text of CustomDebris, "CDebris". They name two different classes, so
// neither constant can stand in for the other.
inline constexpr char Debris[] = "Debris";
inline constexpr char Demon[] = "Demon";
inline constexpr char DestroyableArchitecture[] = "DestroyableArchitecture";
inline constexpr char Devil[] = "Devil";
inline constexpr char DevilMarker[] = "Devil Marker";
inline constexpr char DevilProjectile[] = "Devil projectile";
inline constexpr char DoorController[] = "DoorController";
inline constexpr char Effector[] = "Effector";
inline constexpr char Elemental[] = "Elemental";
inline constexpr char EffectMarker[] = "Effect Marker";
inline constexpr char EnemyBase[] = "Enemy Base";
inline constexpr char EnemyCounter[] = "EnemyCounter";
inline constexpr char EnemyDive[] = "Enemy Dive";
inline constexpr char EnemyFly[] = "Enemy Fly";
inline constexpr char EnemyMarker[] = "Enemy Marker";
inline constexpr char EnemyRunInto[] = "Enemy Run Into";
inline constexpr char EnemySpawner[] = "Enemy Spawner";
// Here a blank precedes the number; "ModelHolder2", "ModelHolder3" and "Trigger2" have none.
inline constexpr char EnemySpawner2[] = "Enemy Spawner 2";
inline constexpr char EntityStateDisplay[] = "EntityStateDisplay";
inline constexpr char EnvironmentBase[] = "Environment Base";
inline constexpr char EnvironmentMarker[] = "Environment Marker";
inline constexpr char EnvironmentParticlesHolder[] = "EnvironmentParticlesHolder";
inline constexpr char Eruptor[] = "Eruptor";
inline constexpr char ExactButtonController[] = "ExactButtonController";
inline constexpr char Explosion[] = "Explosion";
inline constexpr char Eyeman[] = "Eyeman";
inline constexpr char Fireworks[] = "Fireworks";
inline constexpr char Fish[] = "Fish";
inline constexpr char Flame[] = "Flame";
inline constexpr char Flashlight[] = "Flashlight";
inline constexpr char FogMarker[] = "Fog Marker";
inline constexpr char Global[] = "";
inline constexpr char Gizmo[] = "Gizmo";
inline constexpr char GradientMarker[] = "Gradient Marker";
inline constexpr char GravityMarker[] = "Gravity Marker";
inline constexpr char GravityRouter[] = "Gravity Router";
inline constexpr char Grunt[] = "Grunt";
inline constexpr char GruntKinro[] = "GruntKinro";
inline constexpr char Guffy[] = "Guffy";
inline constexpr char HazeMarker[] = "Haze Marker";
inline constexpr char Headman[] = "Headman";
inline constexpr char HealthItem[] = "Health Item";
inline constexpr char HudPicHolder[] = "HudPicHolder";
inline constexpr char Item[] = "Item";
inline constexpr char Jex[] = "Jex";
inline constexpr char JexProjectile[] = "Jex Projectile";
// Has no blank, like "MessageItem" but unlike "Ammo Item", "Armor Item", "Health Item", "PowerUp
// Item" and "Weapon Item". A name put together after the pattern of the others would be wrong.
inline constexpr char KeyItem[] = "KeyItem";
inline constexpr char LarvaOffspring[] = "LarvaOffspring";
inline constexpr char Light[] = "Light";
inline constexpr char Lightning[] = "Lightning";
inline constexpr char Marker[] = "Marker";
inline constexpr char MBTeleporter[] = "MB Teleporter";
inline constexpr char MessageHolder[] = "MessageHolder";
inline constexpr char MessageItem[] = "MessageItem";
inline constexpr char MeteorShower[] = "MeteorShower";
inline constexpr char Mine[] = "Mine";
inline constexpr char MirrorMarker[] = "Mirror Marker";
inline constexpr char ModelDestruction[] = "ModelDestruction";
inline constexpr char ModelHolder[] = "ModelHolder";
inline constexpr char ModelHolder2[] = "ModelHolder2";
inline constexpr char ModelHolder3[] = "ModelHolder3";
// This class and the moving brush each share a class ID with another class, CustomDebris here and
// PlayerParenter there, as the air elemental does with Summoner. The ID cannot tell the two of
// such a pair apart; the name can.
inline constexpr char MovableBrush[] = "Movable Brush";
inline constexpr char MovableModel[] = "Movable Model";
inline constexpr char MovingBrush[] = "Moving Brush";
inline constexpr char MovingBrushMarker[] = "Moving Brush Marker";
inline constexpr char MusicChanger[] = "MusicChanger";
inline constexpr char MusicHolder[] = "MusicHolder";
// Marker names come in both styles: this one, "AreaMarker" and "WormMarker" are one word, while
// "Camera Marker" and "Moving Brush Marker" have blanks.
inline constexpr char NavigationMarker[] = "NavigationMarker";
inline constexpr char ParticlesHolder[] = "ParticlesHolder";
inline constexpr char Pendulum[] = "Pendulum";
inline constexpr char PhotoAlbum[] = "PhotoAlbum";
inline constexpr char PlaneTransceiver[] = "Plane Transceiver";
inline constexpr char Player[] = "Player";
inline constexpr char PlayerActionMarker[] = "PlayerActionMarker";
inline constexpr char PlayerAnimator[] = "Player Animator";
inline constexpr char PlayerController[] = "PlayerController";
inline constexpr char PlayerMarker[] = "Player Marker";
// Its class ID is the moving brush's too.
inline constexpr char PlayerParenter[] = "Player Parenter";
inline constexpr char PlayerView[] = "Player View";
inline constexpr char PlayerWeapons[] = "Player Weapons";
inline constexpr char PlayerWeaponsEffects[] = "Player Weapons Effects";
inline constexpr char PowerUpItem[] = "PowerUp Item";
inline constexpr char PreciseTeleport[] = "Precise Teleport";
inline constexpr char PropertyChanger[] = "PropertyChanger";
inline constexpr char Projectile[] = "Projectile";
inline constexpr char PyramidSpaceShip[] = "PyramidSpaceShip";
inline constexpr char PyramidSpaceShipMarker[] = "Pyramid Space Ship Marker";
inline constexpr char RayCaster[] = "Ray Caster";
inline constexpr char Reminder[] = "Reminder";
inline constexpr char RollingStone[] = "RollingStone";
// The text begins with the whole of SafeDoor's, as "Player Weapons Effects" begins with "Player
// Weapons". A test for the beginning of a name would take both, so compare the full text.
inline constexpr char SafeDoorEvent[] = "Safe Door Event";
inline constexpr char SafeDoor[] = "Safe Door";
inline constexpr char Santa[] = "Santa";
inline constexpr char Scorpman[] = "Scorpman";
inline constexpr char ScrollHolder[] = "ScrollHolder";
inline constexpr char ShipMarker[] = "Ship Marker";
inline constexpr char Ship[] = "Ship";
inline constexpr char ShitgunStationery[] = "ShitgunStationery";
inline constexpr char Shooter[] = "Shooter";
inline constexpr char SoundHolder[] = "SoundHolder";
inline constexpr char SpawnerProjectile[] = "SpawnerProjectile";
inline constexpr char Spinner[] = "Spinner";
inline constexpr char Store[] = "Store";
inline constexpr char StormController[] = "Storm controller";
// Its class ID is the air elemental's too.
inline constexpr char Summoner[] = "Summoner";
inline constexpr char SummonerMarker[] = "SummonerMarker";
inline constexpr char SurveillanceBrush[] = "Surveillance Brush";
inline constexpr char Switch[] = "Switch";
inline constexpr char TacticsChanger[] = "TacticsChanger";
inline constexpr char TacticsHolder[] = "TacticsHolder";
inline constexpr char Teleport[] = "Teleport";
inline constexpr char TestEntity[] = "TestEntity";
inline constexpr char TextFXHolder[] = "TextFXHolder";
inline constexpr char TimeController[] = "TimeController";
inline constexpr char TouchField[] = "Touch Field";
inline constexpr char Trigger[] = "Trigger";
inline constexpr char Trigger2[] = "Trigger2";
inline constexpr char Turd[] = "Turd";
inline constexpr char Twister[] = "Twister";
inline constexpr char ValkorBomb[] = "Valkor Bomb";
inline constexpr char VFXRenderer[] = "VFXRenderer";
inline constexpr char VisualEffects[] = "VisualEffects";
inline constexpr char VoiceHolder[] = "VoiceHolder";
inline constexpr char Walker[] = "Walker";
inline constexpr char WatchEnemies[] = "Watch Enemies";
inline constexpr char WatchPlayers[] = "Watch Players";
inline constexpr char Watcher[] = "Watcher";
inline constexpr char Water[] = "Water";
inline constexpr char Weapon[] = "Weapon";
inline constexpr char WeaponItem[] = "Weapon Item";
inline constexpr char WorldBase[] = "WorldBase";
inline constexpr char WorldLink[] = "World link";
inline constexpr char WorldSettingsController[] = "WorldSettingsController";
inline constexpr char Worm[] = "Worm";
inline constexpr char WormMarker[] = "WormMarker";
inline constexpr char Zorvek[] = "Zorvek";
inline constexpr char Zuzazero[] = "Zuzazero";

// Classes other classes name that the module does not hold yet.
inline constexpr char Vehicle[] = "Vehicle";
// With no class in the module to supply ClassRecord(), such a name cannot go through OfClass or
// DerivedOf; a test has only the text to go by.
inline constexpr char Woman[] = "Woman";

// The engine's own classes that module code tests for.
inline constexpr char MovableEntity[] = "MovableEntity";
inline constexpr char PlayerEntity[] = "PlayerEntity";

}  // namespace vl::names

namespace vl {

// The entity as a C when it is of exactly that class, by the name of the class's record; none
// otherwise, also for another class (a stand-in) that took the same name.
template <class C> C *OfClass(CEntity *pen) {
  return pen != nullptr && pen->IsOfClass(C::ClassRecord().dec_strName) ? dynamic_cast<C *>(pen) : nullptr;
}
// The entity as a C when its record is C's or derives from it.
template <class C> C *DerivedOf(CEntity *pen) {
  // Only the name test differs from OfClass. Take a class D that derives from C both in its record
  // and in C++: OfClass gives nullptr for it, since D's record has its own name, while DerivedOf
  // gives the entity. The two hierarchies have to agree: a class that derives from C in C++ but
  // not by its record fails the name test, and one that derives by its record but not in C++ fails
  // the cast. Use OfClass where derived classes must be left out.
  return pen != nullptr && pen->IsDerivedFromClass(C::ClassRecord().dec_strName) ? dynamic_cast<C *>(pen) : nullptr;
}

}  // namespace vl
