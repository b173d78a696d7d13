// The animator's tables and record, and the weapon and item models on the player's body: a row per
// weapon with the body positions its holder hangs at, the parts on the holder and the part that carries
// the muzzle flare; one procedure builds any row, and the render model mirrors the body.
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/PlayerWeaponsEffects.h>
#include <array>

using A = CPlayerAnimator;

// The rows give type, number, member and default. The numbers identify nothing by place: 19 stands
// before 17. m_iAttachedWeapon starts at -1, which RowOf answers with no row, so a RemoveWeapon
// before the first SetWeapon takes nothing off the body. Members ending in Prev stand beside the
// current value of the same name.
VL_PROPERTIES(CPlayerAnimator,
  VL_PROPERTY(ENTITYPTR, 1, m_penPlayer, "", 0, nullptr),
  VL_PROPERTY(BOOL, 5, m_bOnGround, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 6, m_tmLastActivity, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 7, m_iUnused, "", 0, 0),
  VL_PROPERTY(BOOL, 8, m_bLandingWait, "", 0, FALSE),
  VL_PROPERTY(BOOL, 9, m_bCrouched, "", 0, FALSE),
  VL_PROPERTY(BOOL, 10, m_ctCrouchWaits, "", 0, 0),
  VL_PROPERTY(BOOL, 11, m_ctRiseWaits, "", 0, 0),
  VL_PROPERTY(BOOL, 12, m_bBodyAnimHeld, "", 0, FALSE),
  VL_PROPERTY(BOOL, 13, m_bInWater, "", 0, FALSE),
  VL_PROPERTY(INDEX, 14, m_iMainFlareState, "", 0, 1),
  VL_PROPERTY(INDEX, 15, m_iSecondFlareState, "", 0, 1),
  VL_PROPERTY(BOOL, 16, m_bFiringAnim, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 19, m_tmFiringAnimEnd, "", 0, -1.0f),
  VL_PROPERTY(FLOAT, 17, m_tmMainFlareShown, "", 0, -1.0f),
  VL_PROPERTY(BOOL, 18, m_bAnimationOff, "", 0, FALSE),
  VL_PROPERTY(FLOAT3D, 20, m_vPrevPlayerPos, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 21, m_fEyeOffsetPrev, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 22, m_fEyeOffset, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 23, m_fEyeOffsetSpeed, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 27, m_fWeaponDropPrev, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 28, m_fWeaponDrop, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 29, m_fWeaponDropSpeed, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 30, m_bWalkBob, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 31, m_fWalkBobPrev, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 32, m_fWalkBob, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 33, m_bWalkBobDown, "", 0, FALSE),
  VL_PROPERTY(BOOL, 34, m_bStrafeLeft, "", 0, FALSE),
  VL_PROPERTY(BOOL, 35, m_bStrafeRight, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 36, m_fStrafeBankPrev, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 37, m_fStrafeBank, "", 0, 0.0f),
  VL_PROPERTY(INDEX, 38, m_iAttachedWeapon, "", 0, -1),
  VL_PROPERTY(FLOAT, 39, m_fBodyAnimLength, "", 0, -1.0f),
  VL_PROPERTY(BOOL, 200, m_bUnused, "", 0, FALSE),
  VL_PROPERTY(ENTITYPTR, 255, m_penUnused, "", 0, nullptr))
VL_COMPONENTS(CPlayerAnimator,
  VL_COMPONENT(CLASS, A::CLASS_REMINDER, "EFNMClasses\\Reminder.ecl"),
  VL_COMPONENT(MODEL, A::MODEL_KNIFE, "EFNMModels\\Weapons\\Knife\\KnifeItem.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_KNIFE, "EFNMModels\\Weapons\\Knife\\KnifeItem.tex"),
  VL_COMPONENT(MODEL, A::MODEL_COLT, "EFNMModels\\Weapons\\Colt\\ColtItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_COLT_COCK, "EFNMModels\\Weapons\\Colt\\ColtCock.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_COLT_MAIN, "EFNMModels\\Weapons\\Colt\\ColtMain.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_COLT_BULLETS, "EFNMModels\\Weapons\\Colt\\ColtBullets.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_COLT_BULLETS, "EFNMModels\\Weapons\\Colt\\ColtBullets.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_COLT_MAIN, "EFNMModels\\Weapons\\Colt\\ColtMain.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_COLT_COCK, "EFNMModels\\Weapons\\Colt\\ColtCock.tex"),
  VL_COMPONENT(MODEL, A::MODEL_SINGLESHOTGUN, "EFNMModels\\Weapons\\SingleShotgun\\SingleShotgunItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_SS_SLIDER, "EFNMModels\\Weapons\\SingleShotgun\\Slider.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_SS_HANDLE, "EFNMModels\\Weapons\\SingleShotgun\\Handle.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_SS_BARRELS, "EFNMModels\\Weapons\\SingleShotgun\\Barrels.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_SS_HANDLE, "EFNMModels\\Weapons\\SingleShotgun\\Handle.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_SS_BARRELS, "EFNMModels\\Weapons\\SingleShotgun\\Barrels.tex"),
  VL_COMPONENT(MODEL, A::MODEL_DOUBLESHOTGUN, "EFNMModels\\Weapons\\DoubleShotgun\\DoubleShotgunItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_DS_HANDLE, "EFNMModels\\Weapons\\DoubleShotgun\\Dshotgunhandle.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_DS_BARRELS, "EFNMModels\\Weapons\\DoubleShotgun\\Dshotgunbarrels.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_DS_SWITCH, "EFNMModels\\Weapons\\DoubleShotgun\\Switch.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_DS_HANDLE, "EFNMModels\\Weapons\\DoubleShotgun\\Handle.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_DS_BARRELS, "EFNMModels\\Weapons\\DoubleShotgun\\Barrels.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_DS_SWITCH, "EFNMModels\\Weapons\\DoubleShotgun\\Switch.tex"),
  VL_COMPONENT(MODEL, A::MODEL_TOMMYGUN, "EFNMModels\\Weapons\\TommyGun\\TommyGunItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_TG_BODY, "EFNMModels\\Weapons\\TommyGun\\Body.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_TG_SLIDER, "EFNMModels\\Weapons\\TommyGun\\Slider.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_TG_BODY, "EFNMModels\\Weapons\\TommyGun\\Body.tex"),
  VL_COMPONENT(MODEL, A::MODEL_MINIGUN, "EFNMModels\\Weapons\\MiniGun\\MiniGunItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_MG_BARRELS, "EFNMModels\\Weapons\\MiniGun\\Barrels.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_MG_BODY, "EFNMModels\\Weapons\\MiniGun\\Body.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_MG_ENGINE, "EFNMModels\\Weapons\\MiniGun\\Engine.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_MG_BODY, "EFNMModels\\Weapons\\MiniGun\\Body.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_MG_BARRELS, "EFNMModels\\Weapons\\MiniGun\\Barrels.tex"),
  VL_COMPONENT(MODEL, A::MODEL_ROCKETLAUNCHER, "EFNMModels\\Weapons\\RocketLauncher\\RocketLauncherItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_RL_BODY, "EFNMModels\\Weapons\\RocketLauncher\\Body.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_RL_BODY, "EFNMModels\\Weapons\\RocketLauncher\\Body.tex"),
  VL_COMPONENT(MODEL, A::MODEL_RL_ROTATINGPART, "EFNMModels\\Weapons\\RocketLauncher\\RotatingPart.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_RL_ROTATINGPART, "EFNMModels\\Weapons\\RocketLauncher\\RotatingPart.tex"),
  VL_COMPONENT(MODEL, A::MODEL_RL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_RL_ROCKET, "EFNMModels\\Weapons\\RocketLauncher\\Projectile\\Rocket.tex"),
  VL_COMPONENT(MODEL, A::MODEL_GRENADELAUNCHER, "EFNMModels\\Weapons\\GrenadeLauncher\\GrenadeLauncherItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_GL_BODY, "EFNMModels\\Weapons\\GrenadeLauncher\\Body.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_GL_MOVINGPART, "EFNMModels\\Weapons\\GrenadeLauncher\\MovingPipe.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_GL_BACK, "EFNMModels\\Weapons\\GrenadeLauncher\\GrenadeBack.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_GL_BODY, "EFNMModels\\Weapons\\GrenadeLauncher\\Body.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_GL_MOVINGPART, "EFNMModels\\Weapons\\GrenadeLauncher\\MovingPipe.tex"),
  VL_COMPONENT(MODEL, A::MODEL_SNIPER, "EFNMModelsMP\\Weapons\\Sniper\\Sniper.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_SNIPER_BODY, "EFNMModelsMP\\Weapons\\Sniper\\Body.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_SNIPER_BODY, "EFNMModelsMP\\Weapons\\Sniper\\Body.tex"),
  VL_COMPONENT(MODEL, A::MODEL_FLAMER, "EFNMModelsMP\\Weapons\\Flamer\\FlamerItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_FL_BODY, "EFNMModelsMP\\Weapons\\Flamer\\Body.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_FL_RESERVOIR, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_FL_FLAME, "EFNMModelsMP\\Weapons\\Flamer\\Flame.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_FL_BODY, "EFNMModelsMP\\Weapons\\Flamer\\Body.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_FL_FLAME, "EFNMModelsMP\\Effects\\Flame\\Flame.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_FL_RESERVOIR, "EFNMModelsMP\\Weapons\\Flamer\\FuelReservoir.tex"),
  VL_COMPONENT(MODEL, A::MODEL_LASER, "EFNMModels\\Weapons\\Laser\\LaserItem.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_LS_BODY, "EFNMModels\\Weapons\\Laser\\Body.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_LS_BARREL, "EFNMModels\\Weapons\\Laser\\Barrel.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_LS_BODY, "EFNMModels\\Weapons\\Laser\\Body.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_LS_BARREL, "EFNMModels\\Weapons\\Laser\\Barrel.tex"),
  VL_COMPONENT(MODEL, A::MODEL_CHAINSAW, "EFNMModelsMP\\Weapons\\Chainsaw\\ChainsawForPlayer.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_CS_BODY, "EFNMModelsMP\\Weapons\\Chainsaw\\BodyForPlayer.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_CS_BLADE, "EFNMModelsMP\\Weapons\\Chainsaw\\Blade.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_CS_TEETH, "EFNMModelsMP\\Weapons\\Chainsaw\\Teeth.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_CS_BODY, "EFNMModelsMP\\Weapons\\Chainsaw\\Body.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_CS_BLADE, "EFNMModelsMP\\Weapons\\Chainsaw\\Blade.tex"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_CS_TEETH, "EFNMModelsMP\\Weapons\\Chainsaw\\Teeth.tex"),
  VL_COMPONENT(MODEL, A::MODEL_CANNON, "EFNMModels\\Weapons\\Cannon\\Cannon.mdl"),
  VL_COMPONENT(MODEL, A::MODEL_CN_BODY, "EFNMModels\\Weapons\\Cannon\\Body.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_CN_BODY, "EFNMModels\\Weapons\\Cannon\\Body.tex"),
  VL_COMPONENT(MODEL, A::MODEL_AMONSTATUE, "EFNMModels\\Ages\\Egypt\\Gods\\Amon\\AmonGold.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_AMONSTATUE, "EFNMModels\\Ages\\Egypt\\Gods\\Amon\\AmonGold.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_BWRIPLES01, "EFNMModels\\ReflectionTextures\\BWRiples01.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_BWRIPLES02, "EFNMModels\\ReflectionTextures\\BWRiples02.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_LIGHTMETAL01, "EFNMModels\\ReflectionTextures\\LightMetal01.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_LIGHTBLUEMETAL01, "EFNMModels\\ReflectionTextures\\LightBlueMetal01.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_DARKMETAL, "EFNMModels\\ReflectionTextures\\DarkMetal.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_PURPLE01, "EFNMModels\\ReflectionTextures\\Purple01.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_REFL_GOLD01, "EFNMModels\\ReflectionTextures\\Gold01.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_SPEC_WEAK, "EFNMModels\\SpecularTextures\\Weak.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_SPEC_MEDIUM, "EFNMModels\\SpecularTextures\\Medium.tex"),
  VL_COMPONENT(TEXTURE, A::TEX_SPEC_STRONG, "EFNMModels\\SpecularTextures\\Strong.tex"),
  VL_COMPONENT(MODEL, A::MODEL_FLARE, "EFNMModels\\Effects\\Weapons\\Flare02\\Flare.mdl"),
  VL_COMPONENT(TEXTURE, A::TEXTURE_FLARE, "EFNMModels\\Effects\\Weapons\\Flare02\\Flare.tex"))
VL_STATES(CPlayerAnimator,
  VL_PROCEDURE(Main, 1),
  VL_PROCEDURE(ReminderAction, 0x01960001),
  VL_STEP(WaitForReminders, 0x01960002),
  VL_STEP(DestroyAnimator, 0x01960003))
VL_CLASS_RECORD(CPlayerAnimator, vl::names::PlayerAnimator, "")

template VL_API void ClearToDefault<EAnimatorInit>(EAnimatorInit &);
// Stops the build if the event's number moves. The numbers of ReminderAction, WaitForReminders and
// DestroyAnimator in the state table follow on from this same base.
static_assert(EAnimatorInit::Code == 0x01960000);

namespace {

// A model hung at an attachment position of its parent: the body for a holder, the holder for a part.
// Reflection and specular maps are optional (0); no part has a bump map.
struct Part {
  // Stays -1 in a weapon's holder: SetWeapon takes the holder's place from wr_aiPositions instead.
  INDEX iPosition = -1;
  // 0 marks an unused slot, which SetWeapon and PrecacheAnimatorWeapons skip. A holder with 0
  // means the weapon hangs nothing, as in the row for "none".
  SLONG idModel = 0;
  SLONG idTexture = 0;
  SLONG idReflection = 0;
  SLONG idSpecular = 0;
  // For a part hung on another part (the chainsaw's teeth on its blade): that part's position on the
  // holder; -1 hangs it on the holder.
  INDEX iOnPart = -1;
};
// The rocket launcher fills all six: body, rotating part and four rockets. Shorter rows leave the
// rest of the array at idModel 0, and a row with a seventh part does not compile.
constexpr INDEX MAX_PARTS = 6;

// A weapon's models as they hang on the body: the holder's body positions (the double colt hangs the
// colt's set twice, its second colt first), the holder, its parts in the order they are added and the
// part whose attachment 0 carries the muzzle flare.
struct WeaponRow {
  // Repeats the row's own index, so that RowsByNumber can check the order of the table.
  WeaponType wr_iWeapon;
  // -1 is an unused entry. The double colt has {12, 1}: its second colt at 12, then the right one
  // at the position the single colt uses.
  std::array<INDEX, 2> wr_aiPositions = {-1, -1};
  Part wr_prHolder = {};
  // A part's index here is not its position on the holder. iOnPart and wr_iFlarePart name
  // positions, so reordering this list leaves them valid, as long as a part still comes after the
  // one it hangs on.
  std::array<Part, MAX_PARTS> wr_aprParts = {};
  // A position on the holder, not an index into wr_aprParts: the colts' 0 means the main part,
  // which is listed last. -1 is a weapon without a flare.
  INDEX wr_iFlarePart = -1;
};

constexpr SLONG REFL_LIGHTMETAL = A::TEX_REFL_LIGHTMETAL01;
constexpr SLONG SPEC_MEDIUM = A::TEX_SPEC_MEDIUM;

// The colt's parts differ from MetalPart in their reflection map alone, light blue metal in place
// of light metal.
constexpr Part ColtPart(INDEX iPosition, SLONG idModel, SLONG idTexture) {
  return {.iPosition = iPosition, .idModel = idModel, .idTexture = idTexture,
          .idReflection = A::TEX_REFL_LIGHTBLUEMETAL01, .idSpecular = SPEC_MEDIUM};
}
// Shared by the rows of the single and the double colt, so a change here shows on both weapons and
// on both hands.
constexpr std::array<Part, MAX_PARTS> COLT_PARTS = {
    ColtPart(1, A::MODEL_COLT_BULLETS, A::TEXTURE_COLT_BULLETS), ColtPart(2, A::MODEL_COLT_COCK, A::TEXTURE_COLT_COCK),
    ColtPart(0, A::MODEL_COLT_MAIN, A::TEXTURE_COLT_MAIN)};
// Most parts shine with light metal and the medium specular map.
constexpr Part MetalPart(INDEX iPosition, SLONG idModel, SLONG idTexture) {
  return {.iPosition = iPosition, .idModel = idModel, .idTexture = idTexture, .idReflection = REFL_LIGHTMETAL,
          .idSpecular = SPEC_MEDIUM};
}

// By weapon number; "none" only names the position RemoveWeapon clears for it (the knife's).
constexpr WeaponRow _awrWeapons[] = {
    {.wr_iWeapon = WEAPON_NONE, .wr_aiPositions = {2, -1}},
    {.wr_iWeapon = WEAPON_KNIFE, .wr_aiPositions = {2, -1},
     .wr_prHolder = {.idModel = A::MODEL_KNIFE, .idTexture = A::TEXTURE_KNIFE,
                     .idReflection = A::TEX_REFL_BWRIPLES02, .idSpecular = A::TEX_SPEC_WEAK}},
    {.wr_iWeapon = WEAPON_COLT, .wr_aiPositions = {1, -1},
     .wr_prHolder = {.idModel = A::MODEL_COLT, .idTexture = A::TEXTURE_COLT_MAIN},
     .wr_aprParts = COLT_PARTS, .wr_iFlarePart = 0},
    {.wr_iWeapon = WEAPON_DOUBLECOLT, .wr_aiPositions = {12, 1},
     .wr_prHolder = {.idModel = A::MODEL_COLT, .idTexture = A::TEXTURE_COLT_MAIN},
     .wr_aprParts = COLT_PARTS, .wr_iFlarePart = 0},
    {.wr_iWeapon = WEAPON_SINGLESHOTGUN, .wr_aiPositions = {3, -1},
     .wr_prHolder = {.idModel = A::MODEL_SINGLESHOTGUN, .idTexture = A::TEXTURE_SS_HANDLE},
     .wr_aprParts = {Part{.iPosition = 1, .idModel = A::MODEL_SS_BARRELS, .idTexture = A::TEXTURE_SS_BARRELS,
                          .idReflection = A::TEX_REFL_DARKMETAL, .idSpecular = A::TEX_SPEC_WEAK},
                     Part{.iPosition = 0, .idModel = A::MODEL_SS_HANDLE, .idTexture = A::TEXTURE_SS_HANDLE,
                          .idReflection = A::TEX_REFL_DARKMETAL, .idSpecular = SPEC_MEDIUM},
                     Part{.iPosition = 2, .idModel = A::MODEL_SS_SLIDER, .idTexture = A::TEXTURE_SS_BARRELS,
                          .idReflection = A::TEX_REFL_DARKMETAL, .idSpecular = SPEC_MEDIUM}},
     .wr_iFlarePart = 1},
    {.wr_iWeapon = WEAPON_DOUBLESHOTGUN, .wr_aiPositions = {4, -1},
     .wr_prHolder = {.idModel = A::MODEL_DOUBLESHOTGUN, .idTexture = A::TEXTURE_DS_HANDLE},
     .wr_aprParts = {Part{.iPosition = 1, .idModel = A::MODEL_DS_BARRELS, .idTexture = A::TEXTURE_DS_BARRELS,
                          .idReflection = A::TEX_REFL_BWRIPLES01, .idSpecular = SPEC_MEDIUM},
                     MetalPart(0, A::MODEL_DS_HANDLE, A::TEXTURE_DS_HANDLE),
                     MetalPart(2, A::MODEL_DS_SWITCH, A::TEXTURE_DS_SWITCH)},
     .wr_iFlarePart = 1},
    {.wr_iWeapon = WEAPON_TOMMYGUN, .wr_aiPositions = {6, -1},
     .wr_prHolder = {.idModel = A::MODEL_TOMMYGUN, .idTexture = A::TEXTURE_TG_BODY},
     .wr_aprParts = {MetalPart(0, A::MODEL_TG_BODY, A::TEXTURE_TG_BODY),
                     MetalPart(1, A::MODEL_TG_SLIDER, A::TEXTURE_TG_BODY)},
     .wr_iFlarePart = 0},
    {.wr_iWeapon = WEAPON_MINIGUN, .wr_aiPositions = {10, -1},
     .wr_prHolder = {.idModel = A::MODEL_MINIGUN, .idTexture = A::TEXTURE_MG_BODY},
     .wr_aprParts = {MetalPart(1, A::MODEL_MG_BARRELS, A::TEXTURE_MG_BARRELS),
                     MetalPart(0, A::MODEL_MG_BODY, A::TEXTURE_MG_BODY),
                     MetalPart(2, A::MODEL_MG_ENGINE, A::TEXTURE_MG_BARRELS)},
     .wr_iFlarePart = 0},
    {.wr_iWeapon = WEAPON_ROCKETLAUNCHER, .wr_aiPositions = {11, -1},
     .wr_prHolder = {.idModel = A::MODEL_ROCKETLAUNCHER, .idTexture = A::TEXTURE_RL_BODY},
     .wr_aprParts = {MetalPart(0, A::MODEL_RL_BODY, A::TEXTURE_RL_BODY),
                     MetalPart(1, A::MODEL_RL_ROTATINGPART, A::TEXTURE_RL_ROTATINGPART),
                     MetalPart(2, A::MODEL_RL_ROCKET, A::TEXTURE_RL_ROCKET),
                     MetalPart(3, A::MODEL_RL_ROCKET, A::TEXTURE_RL_ROCKET),
                     MetalPart(4, A::MODEL_RL_ROCKET, A::TEXTURE_RL_ROCKET),
                     MetalPart(5, A::MODEL_RL_ROCKET, A::TEXTURE_RL_ROCKET)}},
    {.wr_iWeapon = WEAPON_GRENADELAUNCHER, .wr_aiPositions = {8, -1},
     .wr_prHolder = {.idModel = A::MODEL_GRENADELAUNCHER, .idTexture = A::TEXTURE_GL_BODY},
     .wr_aprParts = {MetalPart(1, A::MODEL_GL_BODY, A::TEXTURE_GL_BODY),
                     MetalPart(2, A::MODEL_GL_MOVINGPART, A::TEXTURE_GL_MOVINGPART),
                     MetalPart(0, A::MODEL_GL_BACK, A::TEXTURE_GL_MOVINGPART)}},
    {.wr_iWeapon = WEAPON_CHAINSAW, .wr_aiPositions = {10, -1},
     .wr_prHolder = {.idModel = A::MODEL_CHAINSAW, .idTexture = A::TEXTURE_CS_BODY},
     .wr_aprParts = {Part{.iPosition = 0, .idModel = A::MODEL_CS_BODY, .idTexture = A::TEXTURE_CS_BODY,
                          .idReflection = A::TEX_REFL_BWRIPLES02, .idSpecular = SPEC_MEDIUM},
                     MetalPart(1, A::MODEL_CS_BLADE, A::TEXTURE_CS_BLADE),
                     Part{.iPosition = 0, .idModel = A::MODEL_CS_TEETH, .idTexture = A::TEXTURE_CS_TEETH, .iOnPart = 1}}},
    {.wr_iWeapon = WEAPON_FLAMER, .wr_aiPositions = {5, -1},
     .wr_prHolder = {.idModel = A::MODEL_FLAMER, .idTexture = A::TEXTURE_FL_BODY},
     .wr_aprParts = {Part{.iPosition = 0, .idModel = A::MODEL_FL_BODY, .idTexture = A::TEXTURE_FL_BODY,
                          .idReflection = A::TEX_REFL_BWRIPLES02, .idSpecular = SPEC_MEDIUM},
                     MetalPart(1, A::MODEL_FL_RESERVOIR, A::TEXTURE_FL_RESERVOIR),
                     Part{.iPosition = 2, .idModel = A::MODEL_FL_FLAME, .idTexture = A::TEXTURE_FL_FLAME}}},
    {.wr_iWeapon = WEAPON_LASER, .wr_aiPositions = {9, -1},
     .wr_prHolder = {.idModel = A::MODEL_LASER, .idTexture = A::TEXTURE_LS_BODY},
     .wr_aprParts = {MetalPart(0, A::MODEL_LS_BODY, A::TEXTURE_LS_BODY),
                     MetalPart(1, A::MODEL_LS_BARREL, A::TEXTURE_LS_BARREL),
                     MetalPart(2, A::MODEL_LS_BARREL, A::TEXTURE_LS_BARREL),
                     MetalPart(3, A::MODEL_LS_BARREL, A::TEXTURE_LS_BARREL),
                     MetalPart(4, A::MODEL_LS_BARREL, A::TEXTURE_LS_BARREL)}},
    {.wr_iWeapon = WEAPON_SNIPER, .wr_aiPositions = {5, -1},
     .wr_prHolder = {.idModel = A::MODEL_SNIPER, .idTexture = A::TEXTURE_SNIPER_BODY},
     .wr_aprParts = {MetalPart(0, A::MODEL_SNIPER_BODY, A::TEXTURE_SNIPER_BODY)},
     .wr_iFlarePart = 0},
    {.wr_iWeapon = WEAPON_IRONCANNON, .wr_aiPositions = {7, -1},
     .wr_prHolder = {.idModel = A::MODEL_CANNON, .idTexture = A::TEXTURE_CN_BODY},
     .wr_aprParts = {MetalPart(0, A::MODEL_CN_BODY, A::TEXTURE_CN_BODY)}},
};
// RowOf lets every number up to WEAPON_IRONCANNON through to the array. With a row missing, the
// last weapon would read past its end.
static_assert(std::size(_awrWeapons) == WEAPON_IRONCANNON + 1);
// Evaluated by the compiler in the assertion below, so it costs nothing while the game runs.
constexpr bool RowsByNumber() {
  for (size_t i = 0; i < std::size(_awrWeapons); i++) {
    // The first row out of place decides. With the knife and colt rows swapped, i = 1 would find
    // WEAPON_COLT and the build would stop.
    if (_awrWeapons[i].wr_iWeapon != (INDEX)i) return false;
  }
  return true;
}
// RowOf, OnPreRender and the precaching index the table by weapon number without searching, so a
// row out of order would hang or load another weapon's models.
static_assert(RowsByNumber(), "a weapon's row stands at its number");

// The row of a weapon number; none outside 0 to 14.
const WeaponRow *RowOf(INDEX iWeapon) {
  // The lower bound matters in practice: -1 is what m_iAttachedWeapon holds before a weapon has
  // been set.
  return iWeapon >= WEAPON_NONE && iWeapon <= WEAPON_IRONCANNON ? &_awrWeapons[iWeapon] : nullptr;
}

// The order the weapons' models are precached in, by availability bit; the double colt (bit 2) uses
// the colt's.
constexpr WeaponType _awtPrecache[] = {
    WEAPON_KNIFE, WEAPON_COLT, WEAPON_SINGLESHOTGUN, WEAPON_DOUBLESHOTGUN, WEAPON_TOMMYGUN,
    WEAPON_SNIPER, WEAPON_MINIGUN, WEAPON_ROCKETLAUNCHER, WEAPON_GRENADELAUNCHER, WEAPON_FLAMER,
    WEAPON_CHAINSAW, WEAPON_LASER, WEAPON_IRONCANNON};

// a at f = 0 and b at f = 1 exactly, so that a frame on a tick shows the tick's value.
FLOAT LerpExact(FLOAT a, FLOAT b, FLOAT f) {
  if (f == 0.0f) return a;
  // The formula below can miss b through rounding. In single precision, a = 100000000 and b = 1
  // give b - a = -100000000, and the sum would be 0 instead of 1.
  if (f == 1.0f) return b;
  // Plain linear: 10 and 20 at f = 0.25 give 12.5. Angles are not wrapped, so 350 to 370 goes on
  // through 360, while 350 to 10 would turn back through 180.
  return a + (b - a) * f;
}

// Passes a null model on as a null attachment, so lookups can be chained and tested once at the
// end.
CAttachmentModelObject *AttachmentOf(CModelObject *pmo, INDEX iAttachment) {
  return pmo != nullptr ? pmo->GetAttachmentModel(iAttachment) : nullptr;
}
// The pointer leads into the attachment itself and is good only while that attachment stays on its
// parent. Null gives null.
CModelObject *ModelOf(CAttachmentModelObject *pamo) { return pamo != nullptr ? &pamo->amo_moModelObject : nullptr; }

// The attachment at a path of positions below a model; none where the tree lacks one of them.
CAttachmentModelObject *AttachmentAt(CModelObject *pmo, std::initializer_list<INDEX> aiPath) {
  // An empty path therefore yields null, not the model it started from.
  CAttachmentModelObject *pamo = nullptr;
  // From the player's model, {0, 10, 1} goes to the body, then to the minigun's holder, then to
  // its barrels. After a missing step both pointers are null, and the remaining steps keep them
  // so.
  for (INDEX i : aiPath) {
    pamo = AttachmentOf(pmo, i);
    pmo = ModelOf(pamo);
  }
  return pamo;
}

// The same models at the same positions all the way down.
bool SameTree(const CModelObject &moA, const CModelObject &moB) {
  // Compares the model and texture data by pointer. Reflection and specular maps, placements and
  // animations play no part in the answer. The equal list sizes checked here keep itB below from
  // running off the end of its list.
  if (moA.GetData() != moB.GetData() || moA.mo_toTexture.GetData() != moB.mo_toTexture.GetData() ||
      moA.mo_lhAttachments.size() != moB.mo_lhAttachments.size()) {
    return false;
  }
  // The lists are walked in step, so the same attachments added in another order count as a
  // different tree. SyncWeapon then copies the models instead of synchronising them.
  auto itB = moB.mo_lhAttachments.begin();
  for (const CAttachmentModelObject &amoA : moA.mo_lhAttachments) {
    if (amoA.amo_iAttachedPosition != itB->amo_iAttachedPosition) return false;
    // Goes down into the parts, since two weapons could share a holder and differ below it.
    if (!SameTree(amoA.amo_moModelObject, itB->amo_moModelObject)) return false;
    ++itB;
  }
  return true;
}

// The flare paths (body, holder part, flare) of the weapon's main flare and of the double colt's second.
struct FlarePath {
  // The holder's position on the body and the part's position on that holder. The flare's own
  // position is not kept, as it is always attachment 0 of the part.
  INDEX iHolder, iPart;
};
// FALSE leaves fp as it was, so a caller must test the result before reading the path.
bool MainFlarePath(INDEX iWeapon, FlarePath &fp) {
  const WeaponRow *pwr = RowOf(iWeapon);
  // Covers a number outside the table as well as the weapons without a flare, such as the knife,
  // the chainsaw and the laser.
  if (pwr == nullptr || pwr->wr_iFlarePart < 0) return false;
  // The double colt's main flare is the right colt's, at the colt's own position.
  fp = {pwr->wr_aiPositions[iWeapon == WEAPON_DOUBLECOLT ? 1 : 0], pwr->wr_iFlarePart};
  return true;
}
// Must agree with the double colt's row: 12 is the first of its positions and 0 is the colt's main
// part.
constexpr FlarePath SECOND_COLT_FLARE = {12, 0};
// A main flare stays for the tick after its request and goes on the next. Tick times are whole ticks,
// and the shown time is kept as a float: half a tick of slack keeps its rounding from deciding.
constexpr TIME FLARE_HOLD = 1.5 * CTimer::TickQuantum;

}  // namespace

// ---- accessors and attachment building

CPlayer *CPlayerAnimator::GetPlayer() { return vl::DerivedOf<CPlayer>(m_penPlayer); }

// The player's own model carries the body at attachment 0, and weapons and items hang on that
// body. Null without a player or without a body, which the callers have to expect.
CModelObject *CPlayerAnimator::GetBody() {
  CPlayer *ppl = GetPlayer();
  return ppl != nullptr ? ModelOf(AttachmentOf(ppl->GetModelObject(), 0)) : nullptr;
}

// The same body on the player's render model. SyncWeapon is what brings it into line with GetBody.
CModelObject *CPlayerAnimator::GetBodyRen() {
  CPlayer *ppl = GetPlayer();
  return ppl != nullptr ? ModelOf(AttachmentOf(&ppl->m_moRender, 0)) : nullptr;
}

// The global function of the same name does the loading. It needs the leading :: because this
// member hides it, and the call would otherwise come back here.
void CPlayerAnimator::SetComponents(CModelObject &mo, ULONG ulIDModel, ULONG ulIDTexture, ULONG ulIDReflection,
                                    ULONG ulIDSpecular, ULONG ulIDBump) {
  ::SetComponents(this, mo, ulIDModel, ulIDTexture, ulIDReflection, ulIDSpecular, ulIDBump);
  // Comes last, so that the entity is told of the change once the new model and textures are in
  // place.
  ModelChangeNotify();
}

// Hangs a model at a position of mo and dresses it. An ID of 0 stands for a map the model does not
// have.
void CPlayerAnimator::AddAttachmentModel(CModelObject &mo, INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture,
                                         ULONG ulIDReflection, ULONG ulIDSpecular, ULONG ulIDBump) {
  CAttachmentModelObject *pamo = mo.AddAttachmentModel(iAttachment);
  // Without an attachment there is nothing to dress, and the part is left out without a word.
  if (pamo == nullptr) return;
  SetComponents(pamo->amo_moModelObject, ulIDModel, ulIDTexture, ulIDReflection, ulIDSpecular, ulIDBump);
}

// Adds below the cursor but does not move it, so several parts can be added to one holder in a
// row. To add below the new model, call SetAttachment with its position first.
void CPlayerAnimator::AddWeaponAttachment(INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture, ULONG ulIDReflection,
                                          ULONG ulIDSpecular, ULONG ulIDBump) {
  // The cursor is null after a SetAttachment that found nothing, or when the player has no body.
  if (m_pmoCursor == nullptr) return;
  AddAttachmentModel(*m_pmoCursor, iAttachment, ulIDModel, ulIDTexture, ulIDReflection, ulIDSpecular, ulIDBump);
}

// A position the model lacks leaves the cursor nowhere, so that the parts meant for it are not added
// elsewhere.
void CPlayerAnimator::SetAttachment(INDEX iAttachment) {
  // Goes one level down. A null cursor stays null, so the additions that follow do nothing until
  // the cursor is set again from GetBody or from a remembered holder.
  m_pmoCursor = ModelOf(AttachmentOf(m_pmoCursor, iAttachment));
}

// ---- the weapon's models

void CPlayerAnimator::SetWeapon() {
  // Builds the current weapon from its row. It does not clear the previous weapon: going from the
  // minigun at 10 to the laser at 9 without RemoveWeapon before it would leave both on the body.
  CPlayer *ppl = GetPlayer();
  CPlayerWeapons *ppw = ppl != nullptr ? ppl->GetPlayerWeapons() : nullptr;
  // Remembers what is being hung. By the time RemoveWeapon runs, the player may already hold
  // another weapon, and the positions to clear are the old one's.
  m_iAttachedWeapon = ppw != nullptr ? (INDEX)ppw->m_iCurrentWeapon : WEAPON_NONE;
  const WeaponRow *pwr = RowOf(m_iAttachedWeapon);
  // The row for "none" has no holder model, so it passes RowOf but hangs nothing.
  if (pwr != nullptr && pwr->wr_prHolder.idModel != 0) {
    // Runs twice for the double colt, building a full set of colt parts with its own flare at 12
    // and then at 1.
    for (INDEX iPosition : pwr->wr_aiPositions) {
      if (iPosition < 0) continue;
      // The round before left the cursor on a holder or on a flare's part, so each holder has to
      // start from the body again.
      m_pmoCursor = GetBody();
      const Part &prH = pwr->wr_prHolder;
      AddWeaponAttachment(iPosition, prH.idModel, prH.idTexture, prH.idReflection, prH.idSpecular, 0);
      SetAttachment(iPosition);
      // Kept because the cursor moves while the parts are added. It is null if the body lacks the
      // position, and then the parts and the flare are left out too.
      CModelObject *pmoHolder = m_pmoCursor;
      for (const Part &pr : pwr->wr_aprParts) {
        if (pr.idModel == 0) continue;
        // The chainsaw's teeth have iOnPart 1 and go to position 0 of the blade, which hangs at 1.
        // The blade has to come before them in the row, or the lookup finds nothing and the teeth
        // are dropped.
        m_pmoCursor = pr.iOnPart < 0 ? pmoHolder : ModelOf(AttachmentOf(pmoHolder, pr.iOnPart));
        AddWeaponAttachment(pr.iPosition, pr.idModel, pr.idTexture, pr.idReflection, pr.idSpecular, 0);
      }
      // Follows the parts because the flare hangs on one of them, which must already be there.
      if (pwr->wr_iFlarePart >= 0) {
        m_pmoCursor = pmoHolder;
        SetAttachment(pwr->wr_iFlarePart);
        // The flare stays attached for as long as the weapon does. ControlFlareAttachment shows
        // and hides it by its size.
        AddWeaponAttachment(0, MODEL_FLARE, TEXTURE_FLARE, 0, 0, 0);
      }
    }
  }
  // Leaves the cursor on the body and not deep inside the weapon just built.
  m_pmoCursor = GetBody();
  // The steps above changed the player's own model alone; this carries the result to the render
  // model.
  SyncWeapon();
}

// Takes off the weapon that SetWeapon recorded, whatever the player holds now. Removing the holder
// takes its parts and flare along, as they hang below it.
void CPlayerAnimator::RemoveWeapon() {
  m_pmoCursor = GetBody();
  const WeaponRow *pwr = RowOf(m_iAttachedWeapon);
  // A null row is the state before any SetWeapon. The cursor is tested as well, since the player
  // may have no body.
  if (pwr != nullptr && m_pmoCursor != nullptr) {
    for (INDEX iPosition : pwr->wr_aiPositions) {
      // Clears both 12 and 1 for the double colt, and 2 for the knife as well as for "none".
      if (iPosition >= 0) m_pmoCursor->RemoveAttachmentModel(iPosition);
    }
  }
  // Drops the weapon from the render model as well, where the positions just emptied are still
  // filled.
  SyncWeapon();
}

// Copies one way, from the body to the render body, position by position. It has to follow any
// change to the weapon or the item, or the old one stays on the render model.
void CPlayerAnimator::SyncWeapon() {
  CModelObject *pmoBody = GetBody();
  CModelObject *pmoRen = GetBodyRen();
  if (pmoBody == nullptr || pmoRen == nullptr) return;
  // The head (0) is the render model's own.
  for (INDEX i = 1; i <= BODY_ATTACHMENT_ITEM; i++) {
    CAttachmentModelObject *pamo = pmoBody->GetAttachmentModel(i);
    CAttachmentModelObject *pamoRen = pmoRen->GetAttachmentModel(i);
    // Empty on the body means empty on the render model, which is how RemoveWeapon and
    // BodyRemoveItem reach it.
    if (pamo == nullptr) {
      if (pamoRen != nullptr) pmoRen->RemoveAttachmentModel(i);
      continue;
    }
    // New on the render model: there is nothing to synchronise with yet, so the whole model is
    // copied.
    if (pamoRen == nullptr) {
      pamoRen = pmoRen->AddAttachmentModel(i);
      if (pamoRen == nullptr) continue;
      // The placement belongs to the attachment and not to the model object, so the copy on the
      // next line would not bring it.
      pamoRen->amo_plRelative = pamo->amo_plRelative;
      pamoRen->amo_moModelObject.Copy(pamo->amo_moModelObject);
    } else {
      pamoRen->amo_plRelative = pamo->amo_plRelative;
      // Synchronising carries animations over but not models: another item or weapon hung at the same
      // position without a removal between would stay the old one on the render model.
      if (SameTree(pamoRen->amo_moModelObject, pamo->amo_moModelObject)) {
        // Keeps the render model's own attachments and updates them, which suffices while both
        // sides hold the same models.
        pamoRen->amo_moModelObject.Synchronize(pamo->amo_moModelObject);
      } else {
        pamoRen->amo_moModelObject.Copy(pamo->amo_moModelObject);
      }
    }
  }
}

// ---- a held item

void CPlayerAnimator::SetItem(CModelObject *pmoItem) {
  // Hangs an item on the body: the golden statue when pmoItem is null, otherwise a copy of the
  // given model.
  m_pmoCursor = GetBody();
  // Done even when an item is given, because this creates the attachment that the item is then
  // copied into.
  AddWeaponAttachment(BODY_ATTACHMENT_ITEM, MODEL_AMONSTATUE, TEXTURE_AMONSTATUE, TEX_REFL_GOLD01, SPEC_MEDIUM, 0);
  if (pmoItem != nullptr) {
    CPlayer *ppl = GetPlayer();
    // Looks the attachment itself up instead of using SetAttachment: the cursor holds just the
    // model, and the placement has to be changed too.
    CAttachmentModelObject *pamo =
        ppl != nullptr ? AttachmentAt(ppl->GetModelObject(), {0, BODY_ATTACHMENT_ITEM}) : nullptr;
    if (pamo != nullptr) {
      m_pmoCursor = &pamo->amo_moModelObject;
      // Replaces the statue. The caller's model is read here and no pointer to it is kept.
      m_pmoCursor->Copy(*pmoItem);
      // Comes after the copy, so that the item has its plain size in the hand whatever stretch it
      // had before.
      m_pmoCursor->StretchModel(FLOAT3D(1, 1, 1));
      // Puts the item exactly on the attachment position, without the offset or turn the
      // attachment may have had.
      pamo->amo_plRelative = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
    }
  }
  SyncWeapon();
}

// Statue and copied item share one position, so this removes either. The weapon at its own
// position is not touched.
void CPlayerAnimator::BodyRemoveItem() {
  m_pmoCursor = GetBody();
  if (m_pmoCursor != nullptr) m_pmoCursor->RemoveAttachmentModel(BODY_ATTACHMENT_ITEM);
  SyncWeapon();
}

// ---- flares and the minigun's barrels

// The flare at the path from the player's legs: the body, then the three positions.
static CAttachmentModelObject *FlareOf(CPlayerAnimator &pa, INDEX iAttachWeapon, INDEX iAttachObject, INDEX iAttachFlare) {
  CPlayer *ppl = pa.GetPlayer();
  // For the colt the path is {0, 1, 0, 0}: body, holder, main part, flare. If the weapon has been
  // changed or removed meanwhile, a step is missing and the result is null.
  return ppl != nullptr ? AttachmentAt(ppl->GetModelObject(), {0, iAttachWeapon, iAttachObject, iAttachFlare}) : nullptr;
}

// Gives the flare full size and a new random turn. Without such a flare it does nothing.
void CPlayerAnimator::ShowFlare(INDEX iAttachWeapon, INDEX iAttachObject, INDEX iAttachFlare) {
  CAttachmentModelObject *pamo = FlareOf(*this, iAttachWeapon, iAttachObject, iAttachFlare);
  if (pamo == nullptr) return;
  // Turns the flare about its own axis by up to a full circle: a draw of 0 gives 0 degrees and
  // 32767 gives 360.
  pamo->amo_plRelative.pl_OrientationAngle(3) = (FLOAT)Rand15() * 360.0f / 32767.0f;
  pamo->amo_moModelObject.StretchModel(FLOAT3D(1, 1, 1));
}

// Shrinks the flare to nothing instead of removing it, so the model tree keeps its shape and
// SameTree still finds the render model equal.
void CPlayerAnimator::HideFlare(INDEX iAttachWeapon, INDEX iAttachObject, INDEX iAttachFlare) {
  CAttachmentModelObject *pamo = FlareOf(*this, iAttachWeapon, iAttachObject, iAttachFlare);
  if (pamo != nullptr) pamo->amo_moModelObject.StretchModel(FLOAT3D(0, 0, 0));
}

// The requests live on the newest prediction (where the weapons set them); what is drawn is this one.
void CPlayerAnimator::ControlFlareAttachment() {
  // Requests are read from this newest copy and cleared on it, while ShowFlare and HideFlare work
  // on the model of the entity being drawn. Without a usable copy the flares stay as they are.
  auto *ppaTail = dynamic_cast<CPlayerAnimator *>(GetPredictionTail());
  if (ppaTail == nullptr) return;
  CPlayer *pplTail = ppaTail->GetPlayer();
  CPlayerWeapons *ppwTail = pplTail != nullptr ? pplTail->GetPlayerWeapons() : nullptr;
  if (ppwTail == nullptr) return;
  // Taken from the same copy as the requests, so that a request is matched with the weapon that
  // made it.
  const INDEX iWeapon = ppwTail->m_iCurrentWeapon;
  const TIME tmNow = _pTimer->CurrentTick();
  if (iWeapon == WEAPON_DOUBLECOLT) {
    // Taking the request sets the state to hidden at once. The second flare has no hold time: the
    // next call that finds this entity's own state hidden shrinks it again.
    if (ppaTail->m_iSecondFlareState == FLS_SHOW) {
      ppaTail->m_iSecondFlareState = FLS_HIDDEN;
      ShowFlare(SECOND_COLT_FLARE.iHolder, SECOND_COLT_FLARE.iPart, 0);
    } else if (m_iSecondFlareState == FLS_HIDDEN) {
      HideFlare(SECOND_COLT_FLARE.iHolder, SECOND_COLT_FLARE.iPart, 0);
    }
  }
  FlarePath fp;
  // fp is filled only when this is true, so both uses below are guarded by it.
  const bool bHasFlare = MainFlarePath(iWeapon, fp);
  // The request is used up even when the weapon has no flare, so it cannot light the flare of a
  // weapon chosen later.
  if (ppaTail->m_iMainFlareState == FLS_SHOW) {
    ppaTail->m_iMainFlareState = FLS_HIDDEN;
    // Written to the copy that the test below reads the time from.
    ppaTail->m_tmMainFlareShown = (FLOAT)tmNow;
    if (bHasFlare) ShowFlare(fp.iHolder, fp.iPart, 0);
  } else if (m_iMainFlareState == FLS_HIDDEN && tmNow > ppaTail->m_tmMainFlareShown + FLARE_HOLD) {
    if (bHasFlare) HideFlare(fp.iHolder, fp.iPart, 0);
  }
}

// Adjusts the attachments just before drawing: flares for any weapon, then the turn of the
// minigun's barrels.
void CPlayerAnimator::OnPreRender() {
  // Has to stand before the return below, which leaves for every weapon but the minigun.
  ControlFlareAttachment();
  CPlayer *ppl = GetPlayer();
  CPlayerWeapons *ppw = ppl != nullptr ? ppl->GetPlayerWeapons() : nullptr;
  if (ppw == nullptr || ppw->m_iCurrentWeapon != WEAPON_MINIGUN) return;
  // Uses the pair for the barrels, not for a flare: holder at 10 and barrels at 1. The 1 must
  // match the barrels' position in the minigun's row; the flare's part there is 0, the gun's body.
  const FlarePath fpBarrels = {_awrWeapons[WEAPON_MINIGUN].wr_aiPositions[0], 1};
  // Starts at the body, so the path has two steps where the flare paths from the player's model
  // have four.
  CAttachmentModelObject *pamo = AttachmentAt(GetBody(), {fpBarrels.iHolder, fpBarrels.iPart});
  if (pamo == nullptr) return;
  // Places the barrels between the last tick's angle and this one's, so they turn smoothly at any
  // frame rate. From 30 to 50 degrees, a factor of 0.5 gives 40.
  pamo->amo_plRelative.pl_OrientationAngle(3) =
      LerpExact(ppw->m_fMinigunAngleLast, ppw->m_fMinigunAngle, _pTimer->GetLerpFactor());
}

// ---- precaching

void CPlayerAnimator::Precache() {
  // Without a player or weapons the mask is 0, and just the parts common to all weapons are
  // loaded.
  CPlayer *ppl = GetPlayer();
  CPlayerWeapons *ppw = ppl != nullptr ? ppl->GetPlayerWeapons() : nullptr;
  PrecacheAnimatorWeapons(ppw != nullptr ? (ULONG)ppw->m_iAvailableWeapons : 0);
}

// Needs no animator, as it works on the class record: a caller that knows the weapon mask can load
// ahead of any entity.
void PrecacheAnimatorWeapons(ULONG ulWeaponsMask) {
  CDLLEntityClass &dec = CPlayerAnimator::ClassRecord();
  // Walks the IDs as numbers, so the reflection textures between these two must stay consecutive.
  // The gold one is loaded below with the statue that uses it.
  for (SLONG id = A::TEX_REFL_BWRIPLES01; id <= A::TEX_REFL_PURPLE01; id++) dec.PrecacheTexture((ULONG)id);
  // Relies in the same way on the three specular IDs following one another.
  for (SLONG id = A::TEX_SPEC_WEAK; id <= A::TEX_SPEC_STRONG; id++) dec.PrecacheTexture((ULONG)id);
  dec.PrecacheModel(A::MODEL_FLARE);
  dec.PrecacheTexture(A::TEXTURE_FLARE);
  // Loaded whatever the mask says, because SetItem hangs the statue first for any item.
  dec.PrecacheModel(A::MODEL_AMONSTATUE);
  dec.PrecacheTexture(A::TEXTURE_AMONSTATUE);
  dec.PrecacheTexture(A::TEX_REFL_GOLD01);
  dec.PrecacheClass(A::CLASS_REMINDER);
  PrecacheWeaponEffects();
  for (WeaponType wt : _awtPrecache) {
    // Skips weapons the player does not have. The double colt needs no entry of its own, since its
    // row uses the colt's models and textures.
    if ((ulWeaponsMask & WeaponBit(wt)) == 0) continue;
    const WeaponRow &wr = _awrWeapons[wt];
    // Loads models and base textures. The rows' reflection and specular maps are left to the loops
    // above, so a new map outside those ranges needs a line of its own.
    dec.PrecacheModel((ULONG)wr.wr_prHolder.idModel);
    dec.PrecacheTexture((ULONG)wr.wr_prHolder.idTexture);
    for (const Part &pr : wr.wr_aprParts) {
      // Unused slots hold ID 0, which names no model.
      if (pr.idModel == 0) continue;
      dec.PrecacheModel((ULONG)pr.idModel);
      dec.PrecacheTexture((ULONG)pr.idTexture);
    }
  }
}

// ---- the state machine

BOOL CPlayerAnimator::Main(const CEntityEvent &__eeInput) {
  // The state machine has to be started with EAnimatorInit. The player comes with it, and without
  // one the accessors return null and the drawing code does nothing.
  m_penPlayer = vl::InitEvent<EAnimatorInit>(__eeInput).penPlayer;
  // The animator has no model of its own; what it shows hangs on the player's models.
  InitAsVoid();
  // Carried into the next level with the player, as its view is.
  SetFlags(GetFlags() | ENF_CROSSESLEVELS);
  // With neither physics nor collision it takes no part in movement, and nothing can touch it.
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  // Counts the moment of creation as activity, so the idle time starts from now and not from the
  // default of 0.
  m_tmLastActivity = (FLOAT)_pTimer->CurrentTick();
  // Hands over to WaitForReminders, which stays in charge until EEnd arrives.
  return vl::WaitForEvents(*this, stWaitForReminders);
}

// The resting state. TRUE means the event is dealt with and the wait goes on, unless a call or a
// change of state was made.
BOOL CPlayerAnimator::WaitForReminders(const CEntityEvent &__eeInput) {
  switch (__eeInput.ee_slEvent) {
    case EVENTCODE_EBegin: return TRUE;
    // Runs ReminderAction on top of this state and passes the event along, as that procedure reads
    // the reminder's value from it.
    case EReminder::Code: Call(stReminderAction, TRUE, __eeInput); return TRUE;
    // ReminderAction is done: the wait goes on.
    case EVENTCODE_EReturn: return TRUE;
    // Leaves the wait for good, so reminders that arrive later are no longer handled.
    case EEnd::Code: return vl::GoOn(*this, stDestroyAnimator);
    default: return FALSE;
  }
}

// Ends the wait that the reminder's value names. For firing the time decides: if the end was moved
// from 10.2 to 10.5, the reminder at 10.2 changes nothing and the one at 10.5 clears the flag.
BOOL CPlayerAnimator::ReminderAction(const CEntityEvent &__eeInput) {
  switch (__eeInput.As<EReminder>().iValue) {
    case REMINDER_LANDED: m_bLandingWait = FALSE; break;
    // Counted and not flagged, because waits can overlap: with two crouches pending, the first
    // reminder takes the count from 2 to 1 and the second ends it.
    case REMINDER_CROUCHED: m_ctCrouchWaits--; break;
    // Counted apart from the crouches, so a reminder for one does not end the wait of the other.
    case REMINDER_RISEN: m_ctRiseWaits--; break;
    case REMINDER_BODYRELEASED: m_bBodyAnimHeld = FALSE; break;
    // A later firing moved the end: this reminder is the earlier one's.
    case REMINDER_FIRINGENDED: if (_pTimer->CurrentTick() >= m_tmFiringAnimEnd) m_bFiringAnim = FALSE; break;
    // An unknown value changes nothing, but the procedure still returns below.
    default: break;
  }
  // Returns to WaitForReminders, which receives it as EVENTCODE_EReturn and keeps waiting.
  return vl::Done(*this);
}

// The last state, reached through EEnd alone. It destroys the animator itself and leaves the
// player and the attached models alone.
BOOL CPlayerAnimator::DestroyAnimator(const CEntityEvent &__eeInput) {
  Destroy();
  return TRUE;
}
