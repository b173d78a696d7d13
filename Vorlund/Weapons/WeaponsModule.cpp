// The weapons module's start-up: its console variables, its view tables and the precaching of weapons by
// their bits.
#include <Vorlund/Weapons/WeaponsModule.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <Vorlund/Weapons/PlayerWeapons.h>

// Defines the module's shared variable set and does its start-up work from constant tables.
// InitWeaponsModule hands the shell the addresses of members of this object, copies the view rows
// into its arrays and requests the first two weapons' resources. PrecacheWeaponsByMask depends on
// none of those variables: it walks the weapon lists against its mask, so it can be called again
// with other bits. FillWeaponViewTables can also be run again alone, as it only overwrites the
// arrays from constants.
CWeaponsModule _wmPlayerWeapons;

namespace {

// One weapon's row of the ten view tables.
struct ViewRow {
  // The zero defaults let a row name just the values that differ: the knife's row leaves out both
  // fire source fields, so its source is 0, 0. Designated initializers must follow the order of
  // declaration, so moving a field here means reordering the rows too.
  FLOAT vr_fFireSourceX = 0;
  FLOAT vr_fFireSourceY = 0;
  FLOAT vr_fClipDistance = 0;
  FLOAT vr_fFOV = 0;
  FLOAT vr_fModelX = 0;
  FLOAT vr_fModelY = 0;
  // With z running backwards, a negative value moves the model forward, away from the eye: the
  // sniper's -0.85 puts it farthest out, the colt's -0.1 nearest among the weapons.
  FLOAT vr_fModelZ = 0;
  FLOAT vr_fModelHeading = 0;
  FLOAT vr_fModelPitch = 0;
  FLOAT vr_fModelBanking = 0;
};

// By WeaponType; with no weapon in hand the aim still starts almost exactly at the eye (row 0), and no
// weapon bears 15 (its row stays zero).
constexpr ViewRow _avrViewTables[] = {
  // none
  {.vr_fFOV = 2,
   .vr_fModelX = 0.08f,
   .vr_fModelHeading = 10},
  // knife
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 41.5f,
   .vr_fModelX = 0.23f, .vr_fModelY = -0.28f, .vr_fModelZ = -0.44f,
   .vr_fModelHeading = -1, .vr_fModelPitch = 10, .vr_fModelBanking = 6},
  // colt
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 57,
   .vr_fModelX = 0.19f, .vr_fModelY = -0.21f, .vr_fModelZ = -0.1f,
   .vr_fModelHeading = -1},
  // double colt
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 57,
   .vr_fModelX = 0.19f, .vr_fModelY = -0.21f, .vr_fModelZ = -0.1f,
   .vr_fModelHeading = -1},
  // single shotgun
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 41,
   .vr_fModelX = 0.12f, .vr_fModelY = -0.22f, .vr_fModelZ = -0.34f,
   .vr_fModelHeading = 2, .vr_fModelPitch = 2},
  // double shotgun
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 52.5f,
   .vr_fModelX = 0.13f, .vr_fModelY = -0.21f, .vr_fModelZ = -0.364f,
   .vr_fModelHeading = 2, .vr_fModelPitch = 1},
  // tommygun
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 49,
   .vr_fModelX = 0.121f, .vr_fModelY = -0.213f, .vr_fModelZ = -0.285f,
   .vr_fModelHeading = 4, .vr_fModelPitch = 3},
  // minigun
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 66.9f,
   .vr_fModelX = 0.137f, .vr_fModelY = -0.24f, .vr_fModelZ = -0.328f,
   .vr_fModelHeading = 2},
  // rocket launcher
  {.vr_fFireSourceX = -0.1f, .vr_fFireSourceY = 0.11f, .vr_fClipDistance = 0.1f, .vr_fFOV = 66,
   .vr_fModelX = 0.17f, .vr_fModelY = -0.325f, .vr_fModelZ = -0.24f,
   .vr_fModelHeading = 2, .vr_fModelPitch = 1},
  // grenade launcher
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 44.5f,
   .vr_fModelX = 0.14f, .vr_fModelY = -0.41f, .vr_fModelZ = -0.335001f,
   .vr_fModelHeading = 2, .vr_fModelPitch = 6},
  // chainsaw
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 73.5f,
   .vr_fModelX = 0.125f, .vr_fModelY = -0.29f, .vr_fModelZ = -0.405f,
   .vr_fModelHeading = 5, .vr_fModelPitch = 6, .vr_fModelBanking = -1},
  // flamer
  {.vr_fFireSourceX = 0.05f, .vr_fFireSourceY = 0.03f, .vr_fClipDistance = 0.1f, .vr_fFOV = 50,
   .vr_fModelX = 0.204f, .vr_fModelY = -0.306f, .vr_fModelZ = -0.57f,
   .vr_fModelHeading = 4.6f, .vr_fModelPitch = 2.8f},
  // laser
  {.vr_fFireSourceX = -0.1f, .vr_fFireSourceY = -0.4f, .vr_fClipDistance = 0.1f, .vr_fFOV = 70.5f,
   .vr_fModelX = 0.141f, .vr_fModelY = -0.174f, .vr_fModelZ = -0.175f,
   .vr_fModelHeading = 1, .vr_fModelPitch = 3},
  // sniper
  {.vr_fClipDistance = 0.1f, .vr_fFOV = 23,
   .vr_fModelX = 0.095f, .vr_fModelY = -0.26f, .vr_fModelZ = -0.85f,
   .vr_fModelHeading = 4, .vr_fModelPitch = 2.5f, .vr_fModelBanking = -0.5f},
  // iron cannon
  {.vr_fFireSourceX = 0.25f, .vr_fFireSourceY = -0.5f, .vr_fClipDistance = 0.1f, .vr_fFOV = 50,
   .vr_fModelX = 0.17f, .vr_fModelY = -0.3f, .vr_fModelZ = -0.625f,
   .vr_fModelHeading = 2.5f, .vr_fModelPitch = 6},
};
// Fifteen rows, none to iron cannon, must match the highest weapon number, 14, plus one. This
// checks the count alone: two swapped rows still compile and give each weapon the other's view.
static_assert(sizeof(_avrViewTables) / sizeof(_avrViewTables[0]) == WEAPON_IRONCANNON + 1);

// The crosshair and snooping variables, in the order they are declared.
struct ConsoleDeclaration {
  // The type word in the text must agree with the member behind the pointer. The pointer is
  // untyped, so the compiler cannot notice a FLOAT declared as INDEX. The text carries no value;
  // the starting values are the member initializers in CWeaponsModule.
  const char *cd_strText;
  // Points into a global object, so the address stays valid for as long as the shell may use it.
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
  // Rows are found by this number and not by their position, so they may stand in any order and a
  // weapon may lack one. Each row must set it, since WEAPON_NONE has no bit in the mask.
  INDEX wp_iWeapon = WEAPON_NONE;
  // Six is the longest model list, the double shotgun's, which fills the array and so has no
  // closing 0. The loops therefore run over the whole array and skip zeros instead of relying on
  // an end mark; a seventh entry would not compile.
  SLONG wp_aidModels[6] = {};
  SLONG wp_aidTextures[4] = {};
  SLONG wp_aidSounds[6] = {};
  SLONG wp_idClass = 0;  // 0: none
  // 0 is a real kind, the rocket launcher's, so it cannot mean "no shot class"; wp_idClass alone
  // decides that.
  INDEX wp_iClassUser = 0;
};
using W = CPlayerWeapons;
// The double colt's bit matches no row, so the resources it draws with come in through the colt's
// bit.
constexpr WeaponPrecache _awpPrecaches[] = {
  {.wp_iWeapon = WEAPON_KNIFE,
   .wp_aidModels = {W::MODEL_KNIFE, W::MODEL_KNIFEITEM},
   .wp_aidTextures = {W::TEXTURE_KNIFEITEM},
   .wp_aidSounds = {W::SOUND_KNIFE_BACK, W::SOUND_KNIFE_HIGH, W::SOUND_KNIFE_LONG, W::SOUND_KNIFE_LOW}},
  {.wp_iWeapon = WEAPON_COLT,
   .wp_aidModels = {W::MODEL_COLT, W::MODEL_COLTCOCK, W::MODEL_COLTMAIN, W::MODEL_COLTBULLETS},
   .wp_aidTextures = {W::TEXTURE_COLTMAIN, W::TEXTURE_COLTCOCK, W::TEXTURE_COLTBULLETS},
   .wp_aidSounds = {W::SOUND_COLT_FIRE, W::SOUND_COLT_RELOAD}},
  {.wp_iWeapon = WEAPON_SINGLESHOTGUN,
   .wp_aidModels = {W::MODEL_SINGLESHOTGUN, W::MODEL_SS_SLIDER, W::MODEL_SS_HANDLE, W::MODEL_SS_BARRELS},
   .wp_aidTextures = {W::TEXTURE_SS_HANDLE, W::TEXTURE_SS_BARRELS},
   .wp_aidSounds = {W::SOUND_SINGLESHOTGUN_FIRE}},
  {.wp_iWeapon = WEAPON_DOUBLESHOTGUN,
   .wp_aidModels = {W::MODEL_DOUBLESHOTGUN, W::MODEL_DS_HANDLE, W::MODEL_DS_BARRELS, W::MODEL_DS_AMMO, W::MODEL_DS_SWITCH,
                    W::MODEL_DS_HANDWITHAMMO},
   .wp_aidTextures = {W::TEXTURE_DS_HANDLE, W::TEXTURE_DS_BARRELS, W::TEXTURE_DS_AMMO, W::TEXTURE_DS_SWITCH},
   .wp_aidSounds = {W::SOUND_DOUBLESHOTGUN_FIRE, W::SOUND_DOUBLESHOTGUN_RELOAD}},
  {.wp_iWeapon = WEAPON_TOMMYGUN,
   .wp_aidModels = {W::MODEL_TOMMYGUN, W::MODEL_TG_BODY, W::MODEL_TG_SLIDER},
   .wp_aidTextures = {W::TEXTURE_TG_BODY},
   .wp_aidSounds = {W::SOUND_TOMMYGUN_FIRE}},
  {.wp_iWeapon = WEAPON_MINIGUN,
   .wp_aidModels = {W::MODEL_MINIGUN, W::MODEL_MG_BARRELS, W::MODEL_MG_BODY, W::MODEL_MG_ENGINE},
   .wp_aidTextures = {W::TEXTURE_MG_BODY, W::TEXTURE_MG_BARRELS},
   .wp_aidSounds = {W::SOUND_MINIGUN_FIRE, W::SOUND_MINIGUN_ROTATE, W::SOUND_MINIGUN_SPINUP, W::SOUND_MINIGUN_SPINDOWN,
                    W::SOUND_MINIGUN_CLICK}},
  {.wp_iWeapon = WEAPON_ROCKETLAUNCHER,
   .wp_aidModels = {W::MODEL_ROCKETLAUNCHER, W::MODEL_RL_BODY, W::MODEL_RL_ROTATINGPART, W::MODEL_RL_ROCKET},
   .wp_aidTextures = {W::TEXTURE_RL_BODY, W::TEXTURE_RL_ROCKET},
   .wp_aidSounds = {W::SOUND_ROCKETLAUNCHER_FIRE},
   .wp_idClass = W::CLASS_PROJECTILE, .wp_iClassUser = 0},
  {.wp_iWeapon = WEAPON_GRENADELAUNCHER,
   .wp_aidModels = {W::MODEL_GRENADELAUNCHER, W::MODEL_GL_BODY, W::MODEL_GL_MOVINGPIPE, W::MODEL_GL_GRENADEBACK},
   .wp_aidTextures = {W::TEXTURE_GL_BODY, W::TEXTURE_GL_MOVINGPIPE},
   .wp_aidSounds = {W::SOUND_GRENADELAUNCHER_FIRE},
   .wp_idClass = W::CLASS_PROJECTILE, .wp_iClassUser = 1},
  {.wp_iWeapon = WEAPON_CHAINSAW,
   .wp_aidModels = {W::MODEL_CHAINSAW, W::MODEL_CS_BODY, W::MODEL_CS_BLADE, W::MODEL_CS_TEETH},
   .wp_aidTextures = {W::TEXTURE_CS_BODY, W::TEXTURE_CS_BLADE, W::TEXTURE_CS_TEETH},
   .wp_aidSounds = {W::SOUND_CS_FIRE, W::SOUND_CS_BEGINFIRE, W::SOUND_CS_ENDFIRE, W::SOUND_CS_BRINGUP,
                    W::SOUND_CS_BRINGDOWN, W::SOUND_CS_IDLE}},
  {.wp_iWeapon = WEAPON_FLAMER,
   .wp_aidModels = {W::MODEL_FLAMER, W::MODEL_FL_BODY, W::MODEL_FL_RESERVOIR, W::MODEL_FL_FLAME},
   .wp_aidTextures = {W::TEXTURE_FL_BODY, W::TEXTURE_FL_FLAME, W::TEXTURE_FL_FUELRESERVOIR},
   .wp_aidSounds = {W::SOUND_FL_FIRE, W::SOUND_FL_START, W::SOUND_FL_STOP},
   .wp_idClass = W::CLASS_PROJECTILE, .wp_iClassUser = 2},
  {.wp_iWeapon = WEAPON_LASER,
   .wp_aidModels = {W::MODEL_LASER, W::MODEL_LS_BODY, W::MODEL_LS_BARREL},
   .wp_aidTextures = {W::TEXTURE_LS_BODY, W::TEXTURE_LS_BARREL},
   .wp_aidSounds = {W::SOUND_LASER_FIRE},
   .wp_idClass = W::CLASS_PROJECTILE, .wp_iClassUser = 3},
  {.wp_iWeapon = WEAPON_SNIPER,
   .wp_aidModels = {W::MODEL_SNIPER, W::MODEL_SNIPER_BODY},
   .wp_aidTextures = {W::TEXTURE_SNIPER_BODY},
   .wp_aidSounds = {W::SOUND_SNIPER_FIRE}},
  {.wp_iWeapon = WEAPON_IRONCANNON,
   .wp_aidModels = {W::MODEL_CANNON, W::MODEL_CN_BODY},
   .wp_aidTextures = {W::TEXTURE_CANNON},
   .wp_aidSounds = {W::SOUND_CANNON, W::SOUND_CANNON_PREPARE},
   .wp_idClass = W::CLASS_CANNONBALL, .wp_iClassUser = -1},
};

}  // namespace

// Turns the rows into the module's parallel arrays, one array per field, all indexed by weapon
// number: w = 8 copies the rocket launcher's row, so WeaponFOV[8] becomes 66. Values changed in
// the arrays since the last call are lost.
void FillWeaponViewTables() {
  CWeaponsModule &wm = _wmPlayerWeapons;
  // Stops at 14 although the arrays have 16 rows: the constant table ends there, and row 15 keeps
  // the zeros from its initializer.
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
  // Declared apart from the table because its text lacks the word persistent, which all the
  // table's entries carry.
  _pShell->DeclareSymbol("user INDEX wpn_iCurrent;", &_wmPlayerWeapons.wpn_iCurrent);
  FillWeaponViewTables();
  for (const ConsoleDeclaration &cd : _acdDeclarations) _pShell->DeclareSymbol(cd.cd_strText, cd.cd_pvStorage);
  // The knife is weapon 1 and the colt weapon 2, so the mask is 1 | 2 = 3. Other weapons' own
  // lists need a further call with their bits.
  PrecacheWeaponsByMask(WeaponBit(WEAPON_KNIFE) | WeaponBit(WEAPON_COLT));
}

// Requests the shared resources first, then the list of each weapon in the mask, then passes the
// mask on to the animator. A mask of 0 still does the first and last steps. Nothing here remembers
// earlier calls, so each call requests the shared resources again.
void PrecacheWeaponsByMask(ULONG ulWeaponsMask) {
  // The component numbers in the tables are those of CPlayerWeapons, so they have to be looked up
  // through its own class record.
  CDLLEntityClass &dec = CPlayerWeapons::ClassRecord();
  for (SLONG id : _aidSharedTextures) dec.PrecacheTexture((ULONG)id);
  dec.PrecacheModel(CPlayerWeapons::MODEL_FLARE01);
  // No weapon's row names the bullet class, so it is requested here whatever the mask holds.
  dec.PrecacheClass(CPlayerWeapons::CLASS_BULLET, -1);
  dec.PrecacheSound(CPlayerWeapons::SOUND_SILENCE);
  for (const WeaponPrecache &wp : _awpPrecaches) {
    // With mask 3 the knife and colt rows pass and the other eleven are skipped. Bits that belong
    // to no row are simply ignored by this loop.
    if (!(ulWeaponsMask & WeaponBit(wp.wp_iWeapon))) continue;
    for (SLONG id : wp.wp_aidModels) if (id != 0) dec.PrecacheModel((ULONG)id);
    for (SLONG id : wp.wp_aidTextures) if (id != 0) dec.PrecacheTexture((ULONG)id);
    for (SLONG id : wp.wp_aidSounds) if (id != 0) dec.PrecacheSound((ULONG)id);
    // The grenade launcher, for example, requests the projectile class with kind 1, while the
    // knife's row, with class 0, requests none.
    if (wp.wp_idClass != 0) dec.PrecacheClass((ULONG)wp.wp_idClass, wp.wp_iClassUser);
  }
  // Gets the mask unfiltered, including bits without a row above, such as the double colt's.
  PrecacheAnimatorWeapons(ulWeaponsMask);
}
