// The weapons module's start-up: its console variables, its view tables and the precaching of weapons by
// their bits.
#include <Vorlund/Weapons/WeaponsModule.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

CWeaponsModule _wmPlayerWeapons;

namespace {

// One weapon's row of the ten view tables.
struct ViewRow {
  FLOAT vr_fFireSourceX, vr_fFireSourceY, vr_fClipDistance, vr_fFOV;
  FLOAT vr_fModelX, vr_fModelY, vr_fModelZ, vr_fModelHeading, vr_fModelPitch, vr_fModelBanking;
};

// By WeaponType; with no weapon in hand the aim still starts almost exactly at the eye (row 0), and no
// weapon bears 15 (its row stays zero).
constexpr ViewRow _avrViewTables[] = {
  {0, 0, 0, 2, 0.08f, 0, 0, 10, 0, 0},                                     // none
  {0, 0, 0.1f, 41.5f, 0.23f, -0.28f, -0.44f, -1, 10, 6},                   // knife
  {0, 0, 0.1f, 57, 0.19f, -0.21f, -0.1f, -1, 0, 0},                        // colt
  {0, 0, 0.1f, 57, 0.19f, -0.21f, -0.1f, -1, 0, 0},                        // double colt
  {0, 0, 0.1f, 41, 0.12f, -0.22f, -0.34f, 2, 2, 0},                        // single shotgun
  {0, 0, 0.1f, 52.5f, 0.13f, -0.21f, -0.364f, 2, 1, 0},                    // double shotgun
  {0, 0, 0.1f, 49, 0.121f, -0.213f, -0.285f, 4, 3, 0},                     // tommygun
  {0, 0, 0.1f, 66.9f, 0.137f, -0.24f, -0.328f, 2, 0, 0},                   // minigun
  {-0.1f, 0.11f, 0.1f, 66, 0.17f, -0.325f, -0.24f, 2, 1, 0},               // rocket launcher
  {0, 0, 0.1f, 44.5f, 0.14f, -0.41f, -0.335001f, 2, 6, 0},                 // grenade launcher
  {0, 0, 0.1f, 73.5f, 0.125f, -0.29f, -0.405f, 5, 6, -1},                  // chainsaw
  {0.05f, 0.03f, 0.1f, 50, 0.204f, -0.306f, -0.57f, 4.6f, 2.8f, 0},        // flamer
  {-0.1f, -0.4f, 0.1f, 70.5f, 0.141f, -0.174f, -0.175f, 1, 3, 0},          // laser
  {0, 0, 0.1f, 23, 0.095f, -0.26f, -0.85f, 4, 2.5f, -0.5f},                // sniper
  {0.25f, -0.5f, 0.1f, 50, 0.17f, -0.3f, -0.625f, 2.5f, 6, 0},             // iron cannon
};
static_assert(sizeof(_avrViewTables) / sizeof(_avrViewTables[0]) == WEAPON_IRONCANNON + 1);

// The crosshair and snooping variables, in the order they are declared.
struct ConsoleDeclaration {
  const char *cd_strText;
  void *cd_pvStorage;
};
const ConsoleDeclaration _acdDeclarations[] = {
  {"persistent user INDEX hud_bCrosshairFixed;", &_wmPlayerWeapons.hud_bCrosshairFixed},
  {"persistent user INDEX hud_bCrosshairColoring;", &_wmPlayerWeapons.hud_bCrosshairColoring},
  {"persistent user FLOAT hud_fCrosshairScale;", &_wmPlayerWeapons.hud_fCrosshairScale},
  {"persistent user FLOAT hud_fCrosshairRatio;", &_wmPlayerWeapons.hud_fCrosshairRatio},
  {"persistent user FLOAT hud_fCrosshairOpacity;", &_wmPlayerWeapons.hud_fCrosshairOpacity},
  {"persistent user INDEX hud_bShowPlayerName;", &_wmPlayerWeapons.hud_bShowPlayerName},
  {"persistent user INDEX hud_bShowCoords;", &_wmPlayerWeapons.hud_bShowCoords},
  {"persistent user FLOAT plr_tmSnoopingTime;", &_wmPlayerWeapons.plr_tmSnoopingTime},
  {"persistent user FLOAT plr_tmSnoopingDelay;", &_wmPlayerWeapons.plr_tmSnoopingDelay},
};

// What every weapon's view model shares, precached whatever the mask.
constexpr SLONG _aidSharedTextures[] = {
  CPlayerWeapons::TEX_REFL_BWRIPLES01, CPlayerWeapons::TEX_REFL_BWRIPLES02, CPlayerWeapons::TEX_REFL_LIGHTMETAL01,
  CPlayerWeapons::TEX_REFL_LIGHTBLUEMETAL01, CPlayerWeapons::TEX_REFL_DARKMETAL, CPlayerWeapons::TEX_REFL_PURPLE01,
  CPlayerWeapons::TEX_SPEC_WEAK, CPlayerWeapons::TEX_SPEC_MEDIUM, CPlayerWeapons::TEX_SPEC_STRONG,
  CPlayerWeapons::TEXTURE_HAND, CPlayerWeapons::TEXTURE_FLARE01,
};

// One weapon's precache list: its components (a list ends at the first 0), and the class of its shot
// with the kind handed to that class's precache. The double colt draws with the colt's resources and has
// no list.
struct WeaponPrecache {
  INDEX wp_iWeapon;
  SLONG wp_aidModels[6];
  SLONG wp_aidTextures[4];
  SLONG wp_aidSounds[6];
  SLONG wp_idClass;  // 0: none
  INDEX wp_iClassUser;
};
using W = CPlayerWeapons;
constexpr WeaponPrecache _awpPrecaches[] = {
  {WEAPON_KNIFE, {W::MODEL_KNIFE, W::MODEL_KNIFEITEM}, {W::TEXTURE_KNIFEITEM},
   {W::SOUND_KNIFE_BACK, W::SOUND_KNIFE_HIGH, W::SOUND_KNIFE_LONG, W::SOUND_KNIFE_LOW}, 0, 0},
  {WEAPON_COLT, {W::MODEL_COLT, W::MODEL_COLTCOCK, W::MODEL_COLTMAIN, W::MODEL_COLTBULLETS},
   {W::TEXTURE_COLTMAIN, W::TEXTURE_COLTCOCK, W::TEXTURE_COLTBULLETS}, {W::SOUND_COLT_FIRE, W::SOUND_COLT_RELOAD}, 0, 0},
  {WEAPON_SINGLESHOTGUN, {W::MODEL_SINGLESHOTGUN, W::MODEL_SS_SLIDER, W::MODEL_SS_HANDLE, W::MODEL_SS_BARRELS},
   {W::TEXTURE_SS_HANDLE, W::TEXTURE_SS_BARRELS}, {W::SOUND_SINGLESHOTGUN_FIRE}, 0, 0},
  {WEAPON_DOUBLESHOTGUN,
   {W::MODEL_DOUBLESHOTGUN, W::MODEL_DS_HANDLE, W::MODEL_DS_BARRELS, W::MODEL_DS_AMMO, W::MODEL_DS_SWITCH,
    W::MODEL_DS_HANDWITHAMMO},
   {W::TEXTURE_DS_HANDLE, W::TEXTURE_DS_BARRELS, W::TEXTURE_DS_AMMO, W::TEXTURE_DS_SWITCH},
   {W::SOUND_DOUBLESHOTGUN_FIRE, W::SOUND_DOUBLESHOTGUN_RELOAD}, 0, 0},
  {WEAPON_TOMMYGUN, {W::MODEL_TOMMYGUN, W::MODEL_TG_BODY, W::MODEL_TG_SLIDER}, {W::TEXTURE_TG_BODY},
   {W::SOUND_TOMMYGUN_FIRE}, 0, 0},
  {WEAPON_MINIGUN, {W::MODEL_MINIGUN, W::MODEL_MG_BARRELS, W::MODEL_MG_BODY, W::MODEL_MG_ENGINE},
   {W::TEXTURE_MG_BODY, W::TEXTURE_MG_BARRELS},
   {W::SOUND_MINIGUN_FIRE, W::SOUND_MINIGUN_ROTATE, W::SOUND_MINIGUN_SPINUP, W::SOUND_MINIGUN_SPINDOWN,
    W::SOUND_MINIGUN_CLICK},
   0, 0},
  {WEAPON_ROCKETLAUNCHER, {W::MODEL_ROCKETLAUNCHER, W::MODEL_RL_BODY, W::MODEL_RL_ROTATINGPART, W::MODEL_RL_ROCKET},
   {W::TEXTURE_RL_BODY, W::TEXTURE_RL_ROCKET}, {W::SOUND_ROCKETLAUNCHER_FIRE}, W::CLASS_PROJECTILE, 0},
  {WEAPON_GRENADELAUNCHER,
   {W::MODEL_GRENADELAUNCHER, W::MODEL_GL_BODY, W::MODEL_GL_MOVINGPIPE, W::MODEL_GL_GRENADEBACK},
   {W::TEXTURE_GL_BODY, W::TEXTURE_GL_MOVINGPIPE}, {W::SOUND_GRENADELAUNCHER_FIRE}, W::CLASS_PROJECTILE, 1},
  {WEAPON_CHAINSAW, {W::MODEL_CHAINSAW, W::MODEL_CS_BODY, W::MODEL_CS_BLADE, W::MODEL_CS_TEETH},
   {W::TEXTURE_CS_BODY, W::TEXTURE_CS_BLADE, W::TEXTURE_CS_TEETH},
   {W::SOUND_CS_FIRE, W::SOUND_CS_BEGINFIRE, W::SOUND_CS_ENDFIRE, W::SOUND_CS_BRINGUP, W::SOUND_CS_BRINGDOWN,
    W::SOUND_CS_IDLE},
   0, 0},
  {WEAPON_FLAMER, {W::MODEL_FLAMER, W::MODEL_FL_BODY, W::MODEL_FL_RESERVOIR, W::MODEL_FL_FLAME},
   {W::TEXTURE_FL_BODY, W::TEXTURE_FL_FLAME, W::TEXTURE_FL_FUELRESERVOIR},
   {W::SOUND_FL_FIRE, W::SOUND_FL_START, W::SOUND_FL_STOP}, W::CLASS_PROJECTILE, 2},
  {WEAPON_LASER, {W::MODEL_LASER, W::MODEL_LS_BODY, W::MODEL_LS_BARREL}, {W::TEXTURE_LS_BODY, W::TEXTURE_LS_BARREL},
   {W::SOUND_LASER_FIRE}, W::CLASS_PROJECTILE, 3},
  {WEAPON_SNIPER, {W::MODEL_SNIPER, W::MODEL_SNIPER_BODY}, {W::TEXTURE_SNIPER_BODY}, {W::SOUND_SNIPER_FIRE}, 0, 0},
  {WEAPON_IRONCANNON, {W::MODEL_CANNON, W::MODEL_CN_BODY}, {W::TEXTURE_CANNON},
   {W::SOUND_CANNON, W::SOUND_CANNON_PREPARE}, W::CLASS_CANNONBALL, -1},
};

}  // namespace

void FillWeaponViewTables() {
  CWeaponsModule &wm = _wmPlayerWeapons;
  for (INDEX w = 0; w <= WEAPON_IRONCANNON; w++) {
    const ViewRow &vr = _avrViewTables[w];
    wm.WeaponFireSourceX[w] = vr.vr_fFireSourceX;
    wm.WeaponFireSourceY[w] = vr.vr_fFireSourceY;
    wm.WeaponClipDistance[w] = vr.vr_fClipDistance;
    wm.WeaponFOV[w] = vr.vr_fFOV;
    wm.WeaponModelX[w] = vr.vr_fModelX;
    wm.WeaponModelY[w] = vr.vr_fModelY;
    wm.WeaponModelZ[w] = vr.vr_fModelZ;
    wm.WeaponModelHeading[w] = vr.vr_fModelHeading;
    wm.WeaponModelPitch[w] = vr.vr_fModelPitch;
    wm.WeaponModelBanking[w] = vr.vr_fModelBanking;
  }
}

void InitWeaponsModule() {
  _pShell->DeclareSymbol("user INDEX wpn_iCurrent;", &_wmPlayerWeapons.wpn_iCurrent);
  FillWeaponViewTables();
  for (const ConsoleDeclaration &cd : _acdDeclarations) _pShell->DeclareSymbol(cd.cd_strText, cd.cd_pvStorage);
  PrecacheWeaponsByMask(WeaponBit(WEAPON_KNIFE) | WeaponBit(WEAPON_COLT));
}

void PrecacheWeaponsByMask(ULONG ulWeaponsMask) {
  CDLLEntityClass &dec = CPlayerWeapons::ClassRecord();
  for (SLONG id : _aidSharedTextures) dec.PrecacheTexture((ULONG)id);
  dec.PrecacheModel(CPlayerWeapons::MODEL_FLARE01);
  dec.PrecacheClass(CPlayerWeapons::CLASS_BULLET, -1);
  dec.PrecacheSound(CPlayerWeapons::SOUND_SILENCE);
  for (const WeaponPrecache &wp : _awpPrecaches) {
    if (!(ulWeaponsMask & WeaponBit(wp.wp_iWeapon))) continue;
    for (SLONG id : wp.wp_aidModels) if (id != 0) dec.PrecacheModel((ULONG)id);
    for (SLONG id : wp.wp_aidTextures) if (id != 0) dec.PrecacheTexture((ULONG)id);
    for (SLONG id : wp.wp_aidSounds) if (id != 0) dec.PrecacheSound((ULONG)id);
    if (wp.wp_idClass != 0) dec.PrecacheClass((ULONG)wp.wp_idClass, wp.wp_iClassUser);
  }
  PrecacheAnimatorWeapons(ulWeaponsMask);
}
