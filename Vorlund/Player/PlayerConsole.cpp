/*
 * Defines the storage of the module's console variables, binds each one to its shell declaration,
 * and runs the player class's init and end hooks. The init hook clears the held-key block, walks
 * the declaration table in order, prepares weapons and HUD resources, and then precaches sounds,
 * classes, models and textures through the class record. The console reaches the one function in
 * the table with plain numbers, which a handle map turns back into registered objects. Handles
 * must therefore be registered by the host before a console call can use them. The sound, model,
 * texture and effect tables decide what is precached and in which order.
 */
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/View/HudResources.h>
#include <Vorlund/Weapons/WeaponsModule.h>
#include <cstring>
#include <map>

// The player's class record: the hooks get no class, and precache through its components.
extern "C" CDLLEntityClass CPlayer_DLLClass;

// The shell gets the address of each variable below as an untyped pointer, so the compiler cannot
// compare it with the declaration text. Changing a type from FLOAT to INDEX, or renaming a
// variable, means changing its row in _acdDeclarations as well.
FLOAT plr_fSwimSoundDelay = 0.8f;
FLOAT plr_fDiveSoundDelay = 1.6f;
FLOAT plr_fWalkSoundDelay = 0.5f;
FLOAT plr_fRunSoundDelay = 0.3f;
FLOAT cli_fPredictPlayersRange = 0.0f;
FLOAT cli_fPredictItemsRange = 3.0f;
FLOAT cli_tmPredictFoe = 10.0f;
FLOAT cli_tmPredictAlly = 10.0f;
FLOAT cli_tmPredictEnemy = 10.0f;
INDEX hud_bShowAll = 1;
INDEX hud_bShowInfo = 1;
FLOAT net_tmLatencyAvg = 0.0f;
INDEX hud_bShowLatency = 0;
INDEX hud_iShowPlayers = -1;
INDEX hud_iSortPlayers = -1;
INDEX hud_bShowWeapon = 1;
INDEX hud_bShowMessages = 1;
FLOAT hud_fScaling = 1.0f;
FLOAT hud_fOpacity = 0.9f;
FLOAT hud_tmWeaponsOnScreen = 3.0f;
FLOAT hud_tmLatencySnapshot = 1.0f;
FLOAT plr_fBreathingStrength = 0.0f;

// The rows of these five switches carry neither "user" nor "persistent", unlike most of the HUD
// values above. Such qualifiers exist only in the declaration text, so that is the place to change
// them.
INDEX cht_bKillFinalBoss = 0;
INDEX cht_bDebugFinalBoss = 0;
INDEX cht_bDumpFinalBossData = 0;
INDEX cht_bDebugFinalBossAnimations = 0;
INDEX cht_bDumpPlayerShading = 0;

INDEX hud_bShowMatchInfo = 1;
// The length 17 is repeated inside the declaration text of each of the seven tables. Both must
// change together, or the shell is told of a different number of elements than there is storage
// for.
FLOAT wpn_fRecoilSpeed[17] = {};
FLOAT wpn_fRecoilLimit[17] = {};
FLOAT wpn_fRecoilDampUp[17] = {};
FLOAT wpn_fRecoilDampDn[17] = {};
FLOAT wpn_fRecoilOffset[17] = {};
FLOAT wpn_fRecoilFactorP[17] = {};
FLOAT wpn_fRecoilFactorZ[17] = {};

INDEX cht_bGod = 0;
INDEX cht_bFly = 0;
// Ghost mode implies flight: CPlayer::Cheats takes gravity away when either this or cht_bFly is
// set, so clearing cht_bFly alone does not bring a ghost down.
INDEX cht_bGhost = 0;
INDEX cht_bInvisible = 0;
// A one-shot, as are cht_bKillAll, cht_bOpen, cht_bAllMessages and cht_bRefresh: CPlayer::Cheats
// puts it back to 0 as it acts, so one write from the console gives one run. God, fly, ghost and
// invisible keep their value until it is changed.
INDEX cht_bGiveAll = 0;
INDEX cht_bKillAll = 0;
INDEX cht_bOpen = 0;
INDEX cht_bAllMessages = 0;
FLOAT cht_fTranslationMultiplier = 1.0f;
INDEX cht_bRefresh = 0;
INDEX cht_bEnable = 0;
INDEX cht_iGoToMarker = -1;

FLOAT plr_fFOV = 90.0f;
FLOAT plr_fFrontClipDistance = 0.25f;
INDEX plr_bRenderPicked = 0;
INDEX plr_bRenderPickedParticles = 0;
INDEX plr_bOnlyDax = 0;
INDEX ent_bReportBrokenChains = 0;
FLOAT ent_tmMorvaneIn = 0.5f;
FLOAT ent_tmMorvaneOut = 0.75f;
FLOAT ent_tmMorvaneFade = 0.5f;
FLOAT gfx_fEnvParticlesDensity = 1.0f;
FLOAT gfx_fEnvParticlesRange = 1.0f;

namespace {

// The map stores objects as void *, so this tag is the sole record of the real type. ResolveHandle
// compares it before casting back; a new kind needs an enumerator, a name in KindName and its own
// registering overload.
enum class HandleKind { ModelObject, Character, Name };

const char *KindName(HandleKind hk) {
  switch (hk) {
    case HandleKind::ModelObject: return "model object";
    case HandleKind::Character: return "player character";
    case HandleKind::Name: return "name string";
  }
  // Reached only by a value outside the enumerators. It keeps the result a printable string, since
  // the caller hands it to %s.
  return "";
}

// Refers to the object without owning it: removing the entry deletes nothing, and the pointer is
// good only as long as the host keeps the object alive.
struct AppearanceHandle {
  HandleKind ah_hkKind;
  void *ah_pvObject;
};

std::map<INDEX, AppearanceHandle> _mapAppearanceHandles;
// Starts at 1 because 0 means "no object". It only grows; unregistering does not lower it.
INDEX _iNextAppearanceHandle = 1;

// Registering the same object twice gives two independent handles. For example, two calls return 1
// and 2; after 1 is unregistered, 2 still resolves and the next registration returns 3.
INDEX RegisterHandle(void *pv, HandleKind hk) {
  if (pv == nullptr) return 0;
  // Handles are never given out twice, so a stale one cannot come to name a newer object.
  if (_iNextAppearanceHandle == INDEX(0x7FFFFFFF)) {
    // The last number handed out is 0x7FFFFFFE. Stopping here keeps the increment below from
    // overflowing a signed INDEX, and the caller gets the same 0 as for nullptr.
    CPrintF("SetPlayerAppearance: no handles left\n");
    return 0;
  }
  const INDEX iHandle = _iNextAppearanceHandle++;
  _mapAppearanceHandles[iHandle] = {hk, pv};
  return iHandle;
}

// The object a console argument names; FALSE (with a console line) when the number is not a handle of
// that kind. 0 gives nullptr where the object may be absent.
template <class T> BOOL ResolveHandle(INDEX iHandle, HandleKind hk, BOOL bNoneAllowed, T *&pObject) {
  // Cleared before any test, so the caller's pointer has a defined value on every path, failure
  // included.
  pObject = nullptr;
  // Where an object is required, 0 falls through to the lookup. It is never a key in the map, so
  // it is reported like any other unknown number.
  if (iHandle == 0 && bNoneAllowed) return TRUE;
  auto it = _mapAppearanceHandles.find(iHandle);
  // The end test must come first, as there is no entry to read a kind from when the number is
  // unknown. A live handle of the wrong kind is refused too: a name's handle passed as the model
  // object never reaches the cast.
  if (it == _mapAppearanceHandles.end() || it->second.ah_hkKind != hk) {
    CPrintF("SetPlayerAppearance: %d is not a registered %s\n", (int)iHandle, KindName(hk));
    return FALSE;
  }
  // Valid because the kind matched: each overload of RegisterAppearanceHandle pairs one pointer
  // type with one kind, and the callers ask for that same pair.
  pObject = static_cast<T *>(it->second.ah_pvObject);
  return TRUE;
}

// What the console's SetPlayerAppearance is bound to: its numbers are handles, checked before any of
// them is used.
INDEX SetPlayerAppearanceFromConsole(INDEX iModelObject, INDEX iCharacter, INDEX iName, INDEX iPreview) {
  // Left uninitialised because ResolveHandle sets each one before it is read.
  CModelObject *pmo;
  CPlayerCharacter *ppc;
  CTString *pstrName;
  // The first argument that fails ends the call with 0, so at most one handle message is printed
  // and no appearance is changed halfway.
  if (!ResolveHandle(iModelObject, HandleKind::ModelObject, FALSE, pmo)) return 0;
  // The character is the one argument that may be 0; SetPlayerAppearance then receives nullptr for
  // it.
  if (!ResolveHandle(iCharacter, HandleKind::Character, TRUE, ppc)) return 0;
  if (!ResolveHandle(iName, HandleKind::Name, FALSE, pstrName)) return 0;
  // Dereferencing the name is sound here: 0 was refused above, and nullptr is never put in the
  // map.
  return SetPlayerAppearance(pmo, ppc, *pstrName, iPreview != 0);
}

}  // namespace

namespace vl {

// The overloads fix the kind from the static pointer type, so a caller cannot register an object
// under the wrong tag.
INDEX RegisterAppearanceHandle(CModelObject *pmo) { return RegisterHandle(pmo, HandleKind::ModelObject); }
INDEX RegisterAppearanceHandle(CPlayerCharacter *ppc) { return RegisterHandle(ppc, HandleKind::Character); }
INDEX RegisterAppearanceHandle(CTString *pstrName) { return RegisterHandle(pstrName, HandleKind::Name); }
// The object itself is untouched. Later console calls with this number fail the lookup instead of
// reaching a dead pointer.
void UnregisterAppearanceHandle(INDEX iHandle) { _mapAppearanceHandles.erase(iHandle); }

}  // namespace vl

namespace {

// Pairs a declaration text with the address it describes. For an array that is the first element,
// and for the function it is the code address.
struct ConsoleDeclaration {
  const char *cd_strText;
  void *cd_pvStorage;
};

const ControlsBlock &c = ctl_Controls;
// Takes the address of a word in the held-key block. The cast only removes the const added by the
// reference c; ctl_Controls itself is not const, so writing through the result is allowed.
#define VL_CTL(name) const_cast<INDEX *>(&c.name)

// In the order in which the shell is to see them; the texts are exact, blanks included.
const ConsoleDeclaration _acdDeclarations[] = {
  {"user INDEX ctl_bMoveForward;", VL_CTL(ctl_bMoveForward)},
  {"user INDEX ctl_bMoveBackward;", VL_CTL(ctl_bMoveBackward)},
  {"user INDEX ctl_bMoveLeft;", VL_CTL(ctl_bMoveLeft)},
  {"user INDEX ctl_bMoveRight;", VL_CTL(ctl_bMoveRight)},
  {"user INDEX ctl_bMoveUp;", VL_CTL(ctl_bMoveUp)},
  {"user INDEX ctl_bMoveDown;", VL_CTL(ctl_bMoveDown)},
  {"user INDEX ctl_bTurnLeft;", VL_CTL(ctl_bTurnLeft)},
  {"user INDEX ctl_bTurnRight;", VL_CTL(ctl_bTurnRight)},
  {"user INDEX ctl_bTurnUp;", VL_CTL(ctl_bTurnUp)},
  {"user INDEX ctl_bTurnDown;", VL_CTL(ctl_bTurnDown)},
  {"user INDEX ctl_bTurnBankingLeft;", VL_CTL(ctl_bTurnBankingLeft)},
  {"user INDEX ctl_bTurnBankingRight;", VL_CTL(ctl_bTurnBankingRight)},
  {"user INDEX ctl_bCenterView;", VL_CTL(ctl_bCenterView)},
  {"user INDEX ctl_bLookLeft;", VL_CTL(ctl_bLookLeft)},
  {"user INDEX ctl_bLookRight;", VL_CTL(ctl_bLookRight)},
  {"user INDEX ctl_bLookUp;", VL_CTL(ctl_bLookUp)},
  {"user INDEX ctl_bLookDown;", VL_CTL(ctl_bLookDown)},
  {"user INDEX ctl_bLookBankingLeft;", VL_CTL(ctl_bLookBankingLeft)},
  {"user INDEX ctl_bLookBankingRight;", VL_CTL(ctl_bLookBankingRight)},
  {"user INDEX ctl_bWalk;", VL_CTL(ctl_bWalk)},
  {"user INDEX ctl_bStrafe;", VL_CTL(ctl_bStrafe)},
  {"user INDEX ctl_bFire;", VL_CTL(ctl_bFire)},
  {"user INDEX ctl_bReload;", VL_CTL(ctl_bReload)},
  {"user INDEX ctl_bUse;", VL_CTL(ctl_bUse)},
  {"user INDEX ctl_bComputer;", VL_CTL(ctl_bComputer)},
  {"user INDEX ctl_bUseOrComputer;", VL_CTL(ctl_bUseOrComputer)},
  {"user INDEX ctl_b3rdPersonView;", VL_CTL(ctl_b3rdPersonView)},
  {"user INDEX ctl_bWeaponNext;", VL_CTL(ctl_bWeaponNext)},
  {"user INDEX ctl_bWeaponPrev;", VL_CTL(ctl_bWeaponPrev)},
  {"user INDEX ctl_bWeaponFlip;", VL_CTL(ctl_bWeaponFlip)},
  {"user INDEX ctl_bSelectWeapon[30+1];", VL_CTL(ctl_bSelectWeapon[0])},

  {"persistent user FLOAT ctl_tmComputerDoubleClick;", &ctl_tmComputerDoubleClick},
  {"persistent user FLOAT ctl_fButtonRotationSpeedH;", &ctl_fButtonRotationSpeedH},
  {"persistent user FLOAT ctl_fButtonRotationSpeedP;", &ctl_fButtonRotationSpeedP},
  {"persistent user FLOAT ctl_fButtonRotationSpeedB;", &ctl_fButtonRotationSpeedB},
  {"persistent user FLOAT ctl_fAxisStrafingModifier;", &ctl_fAxisStrafingModifier},
  {"user INDEX ctl_bSniperZoomIn;", VL_CTL(ctl_bSniperZoomIn)},
  {"user INDEX ctl_bSniperZoomOut;", VL_CTL(ctl_bSniperZoomOut)},
  {"user INDEX ctl_bFireBomb;", VL_CTL(ctl_bFireBomb)},

  {"user FLOAT plr_fSwimSoundDelay;", &plr_fSwimSoundDelay},
  {"user FLOAT plr_fDiveSoundDelay;", &plr_fDiveSoundDelay},
  {"user FLOAT plr_fWalkSoundDelay;", &plr_fWalkSoundDelay},
  {"user FLOAT plr_fRunSoundDelay;", &plr_fRunSoundDelay},
  {"persistent user FLOAT cli_fPredictPlayersRange;", &cli_fPredictPlayersRange},
  {"persistent user FLOAT cli_fPredictItemsRange;", &cli_fPredictItemsRange},
  {"persistent user FLOAT cli_tmPredictFoe;", &cli_tmPredictFoe},
  {"persistent user FLOAT cli_tmPredictAlly;", &cli_tmPredictAlly},
  {"persistent user FLOAT cli_tmPredictEnemy;", &cli_tmPredictEnemy},
  {"     INDEX hud_bShowAll;", &hud_bShowAll},
  {"user INDEX hud_bShowInfo;", &hud_bShowInfo},
  {"user const FLOAT net_tmLatencyAvg;", &net_tmLatencyAvg},
  {"persistent user INDEX hud_bShowLatency;", &hud_bShowLatency},
  {"persistent user INDEX hud_iShowPlayers;", &hud_iShowPlayers},
  {"persistent user INDEX hud_iSortPlayers;", &hud_iSortPlayers},
  {"persistent user INDEX hud_bShowWeapon;", &hud_bShowWeapon},
  {"persistent user INDEX hud_bShowMessages;", &hud_bShowMessages},
  {"persistent user FLOAT hud_fScaling;", &hud_fScaling},
  {"persistent user FLOAT hud_fOpacity;", &hud_fOpacity},
  {"persistent user FLOAT hud_tmWeaponsOnScreen;", &hud_tmWeaponsOnScreen},
  {"persistent user FLOAT hud_tmLatencySnapshot;", &hud_tmLatencySnapshot},
  {"persistent user FLOAT plr_fBreathingStrength;", &plr_fBreathingStrength},

  {"INDEX cht_bKillFinalBoss;", &cht_bKillFinalBoss},
  {"INDEX cht_bDebugFinalBoss;", &cht_bDebugFinalBoss},
  {"INDEX cht_bDumpFinalBossData;", &cht_bDumpFinalBossData},
  {"INDEX cht_bDebugFinalBossAnimations;", &cht_bDebugFinalBossAnimations},
  {"INDEX cht_bDumpPlayerShading;", &cht_bDumpPlayerShading},

  {"persistent user INDEX hud_bShowMatchInfo;", &hud_bShowMatchInfo},
  {"persistent user FLOAT wpn_fRecoilSpeed[17];", wpn_fRecoilSpeed},
  {"persistent user FLOAT wpn_fRecoilLimit[17];", wpn_fRecoilLimit},
  {"persistent user FLOAT wpn_fRecoilDampUp[17];", wpn_fRecoilDampUp},
  {"persistent user FLOAT wpn_fRecoilDampDn[17];", wpn_fRecoilDampDn},
  {"persistent user FLOAT wpn_fRecoilOffset[17];", wpn_fRecoilOffset},
  {"persistent user FLOAT wpn_fRecoilFactorP[17];", wpn_fRecoilFactorP},
  {"persistent user FLOAT wpn_fRecoilFactorZ[17];", wpn_fRecoilFactorZ},

  {"user INDEX cht_bGod;", &cht_bGod},
  {"user INDEX cht_bFly;", &cht_bFly},
  {"user INDEX cht_bGhost;", &cht_bGhost},
  {"user INDEX cht_bInvisible;", &cht_bInvisible},
  {"user INDEX cht_bGiveAll;", &cht_bGiveAll},
  {"user INDEX cht_bKillAll;", &cht_bKillAll},
  {"user INDEX cht_bOpen;", &cht_bOpen},
  {"user INDEX cht_bAllMessages;", &cht_bAllMessages},
  {"user FLOAT cht_fTranslationMultiplier ;", &cht_fTranslationMultiplier},
  {"user INDEX cht_bRefresh;", &cht_bRefresh},
  {"INDEX cht_bEnable;", &cht_bEnable},
  {"user INDEX cht_iGoToMarker;", &cht_iGoToMarker},

  {"persistent user FLOAT plr_fFOV;", &plr_fFOV},
  {"persistent user FLOAT plr_fFrontClipDistance;", &plr_fFrontClipDistance},
  {"persistent user INDEX plr_bRenderPicked;", &plr_bRenderPicked},
  {"persistent user INDEX plr_bRenderPickedParticles;", &plr_bRenderPickedParticles},
  {"persistent user INDEX plr_bOnlyDax;", &plr_bOnlyDax},
  {"persistent user INDEX ent_bReportBrokenChains;", &ent_bReportBrokenChains},
  {"persistent user FLOAT ent_tmMorvaneIn  ;", &ent_tmMorvaneIn},
  {"persistent user FLOAT ent_tmMorvaneOut ;", &ent_tmMorvaneOut},
  {"persistent user FLOAT ent_tmMorvaneFade;", &ent_tmMorvaneFade},
  {"persistent user FLOAT gfx_fEnvParticlesDensity;", &gfx_fEnvParticlesDensity},
  {"persistent user FLOAT gfx_fEnvParticlesRange;", &gfx_fEnvParticlesRange},

  // The console passes numbers; the wrapper turns them into objects only through registered handles.
  {"INDEX SetPlayerAppearance(INDEX, INDEX, INDEX, INDEX);", reinterpret_cast<void *>(&SetPlayerAppearanceFromConsole)},
};
#undef VL_CTL
// 97 variables and one function. Adding or dropping a row stops the build until this number is
// changed too.
static_assert(sizeof(_acdDeclarations) / sizeof(_acdDeclarations[0]) == 98);

// The player's sounds by their number n in its component table: the male set is 6-38, the female set
// 39-70 (the male ID + 100, with no counterpart of the last male sound), then the shared ones 71-77.
constexpr SLONG _aidMaleSounds[] = {
  CPlayer::SOUND_WATER_ENTER, CPlayer::SOUND_WATER_LEAVE, CPlayer::SOUND_WALK_L, CPlayer::SOUND_WALK_R,
  CPlayer::SOUND_SWIM_L, CPlayer::SOUND_SWIM_R, CPlayer::SOUND_DIVE_L, CPlayer::SOUND_DIVE_R,
  CPlayer::SOUND_DIVEIN, CPlayer::SOUND_DIVEOUT, CPlayer::SOUND_DROWN, CPlayer::SOUND_INHALE0,
  CPlayer::SOUND_JUMP, CPlayer::SOUND_LAND, CPlayer::SOUND_DEATH, CPlayer::SOUND_DEATHWATER,
  CPlayer::SOUND_WATERWALK_L, CPlayer::SOUND_WATERWALK_R, CPlayer::SOUND_INHALE1, CPlayer::SOUND_INHALE2,
  CPlayer::SOUND_WALK_SAND_L, CPlayer::SOUND_WALK_SAND_R, CPlayer::SOUND_WOUNDWEAK, CPlayer::SOUND_WOUNDMEDIUM,
  CPlayer::SOUND_WOUNDSTRONG, CPlayer::SOUND_WOUNDWATER, CPlayer::SOUND_WALK_GRASS_L, CPlayer::SOUND_WALK_GRASS_R,
  CPlayer::SOUND_WALK_WOOD_L, CPlayer::SOUND_WALK_WOOD_R, CPlayer::SOUND_WALK_SNOW_L, CPlayer::SOUND_WALK_SNOW_R,
  CPlayer::SOUND_BLOWUP,
};
// Position gives the number: SOUND_SILENCE is 71, SOUND_SNIPER_ZOOM 72, and so on to
// SOUND_POWERUP_BEEP at 77. Inserting an entry in the middle shifts the meaning of the precache
// order below.
constexpr SLONG _aidSharedSounds[] = {CPlayer::SOUND_SILENCE, CPlayer::SOUND_SNIPER_ZOOM, CPlayer::SOUND_SNIPER_QZOOM,
                                      CPlayer::SOUND_INFO, CPlayer::SOUND_UNDERWATER, CPlayer::SOUND_BUBBLES,
                                      CPlayer::SOUND_POWERUP_BEEP};

// Turns a table number into a component ID; n must lie in 6..77, as nothing checks it. 26 gives
// male entry 20, SOUND_WALK_SAND_L; 59 also gives entry 20, but passed through FemaleSound; 75
// gives shared entry 4, SOUND_UNDERWATER. The female range ends at entry 31, which leaves out
// SOUND_BLOWUP.
constexpr ULONG SoundComponent(INDEX n) {
  if (n <= 38) return (ULONG)_aidMaleSounds[n - 6];
  if (n <= 70) return (ULONG)CPlayer::FemaleSound(_aidMaleSounds[n - 39]);
  return (ULONG)_aidSharedSounds[n - 71];
}

// Every sound component once, in the order the player's precache asks for them.
constexpr INDEX _aiSoundPrecacheOrder[] = {
  6,  7,  8,  9,  26, 27, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29, 30, 31, 20, 21, 75, 76,
  22, 23, 24, 25, 74, 32, 33, 34, 35, 36, 37, 72, 73, 71, 77, 39, 40, 41, 42, 59, 60, 43, 44, 45,
  46, 47, 48, 49, 50, 51, 52, 61, 62, 63, 64, 53, 54, 55, 56, 57, 58, 65, 66, 67, 68, 69, 70, 38,
};
// 72 is the size of the range 6..77. Only the count is checked, so a number entered twice in place
// of another would still build.
static_assert(sizeof(_aiSoundPrecacheOrder) / sizeof(_aiSoundPrecacheOrder[0]) == 72);

// The flesh, apple, banana and cheeseburger debris; the lollipop and orange models are left to load
// when used.
constexpr SLONG _aidDebrisModels[] = {CPlayer::MODEL_FLESH, CPlayer::MODEL_FLESH_APPLE, CPlayer::MODEL_FLESH_BANANA,
                                      CPlayer::MODEL_FLESH_BURGER};
// All seven debris textures.
constexpr SLONG _aidDebrisTextures[] = {CPlayer::TEXTURE_FLESH_RED, CPlayer::TEXTURE_FLESH_GREEN,
                                        CPlayer::TEXTURE_FLESH_APPLE, CPlayer::TEXTURE_FLESH_BANANA,
                                        CPlayer::TEXTURE_FLESH_BURGER, CPlayer::TEXTURE_FLESH_LOLLY,
                                        CPlayer::TEXTURE_FLESH_ORANGE};
// Effect kinds of the basic effect that the player spawns without warning.
constexpr INDEX _aiEffectPrecaches[] = {10, 11, 19, 12};

}  // namespace

// The block is cleared before its words are bound to shell variables, so each key starts as
// released. The tuning values, such as ctl_fButtonRotationSpeedH, are separate variables and keep
// their defaults.
void CPlayer_OnInitClass() {
  // The executable may have written the block before the class was loaded.
  memset(&ctl_Controls, 0, sizeof(ctl_Controls));

  for (const ConsoleDeclaration &cd : _acdDeclarations) {
    const CTString strDeclaration(cd.cd_strText);
    // The shell is given the address, not a copy, so the storage has to outlive this call. Every
    // row points at a namespace-scope object or a function, never at a local.
    _pShell->DeclareSymbol(strDeclaration, cd.cd_pvStorage);
  }

  InitWeaponsModule();
  LoadHudResources();

  CDLLEntityClass &dec = CPlayer_DLLClass;
  PrecachePlayerView();
  // The order table holds numbers, not component IDs, so each passes through SoundComponent first.
  for (INDEX n : _aiSoundPrecacheOrder) dec.PrecacheSound(SoundComponent(n));
  dec.PrecacheClass(CPlayer::CLASS_BASIC_EFFECT, 17);
  dec.PrecacheClass(CPlayer::CLASS_VALKOR_BOMB, -1);
  for (SLONG id : _aidDebrisModels) dec.PrecacheModel((ULONG)id);
  for (SLONG id : _aidDebrisTextures) dec.PrecacheTexture((ULONG)id);
  // Asks for the same class as above once per effect kind, with the kind as the second argument.
  for (INDEX iEffect : _aiEffectPrecaches) dec.PrecacheClass(CPlayer::CLASS_BASIC_EFFECT, iEffect);
}

// The counterpart of LoadHudResources in the init hook; the handle map and the console values are
// not touched.
void CPlayer_OnEndClass() { ReleaseHudResources(); }
