// The first-person weapon: its models by weapon, drawing them over the view, the sway, muzzle flares,
// the minigun's barrels and smoke, the default and idle animations, the sound channels' set-up, and the
// weapon positions every shot starts from.
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Common/Saturated.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <Vorlund/View/PlayerAnimator.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using W = CPlayerWeapons;

// One part of a weapon model: an attachment of the weapon's model, or (iParent >= 0) of that attachment's
// model, with its model and its textures (0: none).
struct ModelPart {
  INDEX mp_iParent = -1;
  INDEX mp_iAttachment = 0;
  SLONG mp_idModel = 0;
  SLONG mp_idTexture = 0;
  SLONG mp_idReflection = 0;
  SLONG mp_idSpecular = 0;
};
constexpr INDEX MAX_MODEL_PARTS = 5;

// The first-person model of one weapon: its model and texture, its parts in the order they are added, the
// part the muzzle flare hangs on (at that part's attachment 0), and the animation it starts with.
struct WeaponModelRow {
  SLONG wm_idModel = 0;
  SLONG wm_idTexture = 0;
  ModelPart wm_ampParts[MAX_MODEL_PARTS] = {};
  INDEX wm_ctParts = 0;
  INDEX wm_iFlarePart = -1;  // -1: no flare
  INDEX wm_iStartAnim = -1;  // -1: none
};

constexpr SLONG LM = W::TEX_REFL_LIGHTMETAL01, MED = W::TEX_SPEC_MEDIUM;
constexpr WeaponModelRow _awmModels[] = {
  {},  // none
  // knife
  {.wm_idModel = W::MODEL_KNIFE, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_KNIFEITEM, .mp_idTexture = W::TEXTURE_KNIFEITEM,
                    .mp_idReflection = W::TEX_REFL_BWRIPLES02, .mp_idSpecular = W::TEX_SPEC_WEAK}},
   .wm_ctParts = 1, .wm_iStartAnim = 3},
  // colt
  {.wm_idModel = W::MODEL_COLT, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 1, .mp_idModel = W::MODEL_COLTBULLETS, .mp_idTexture = W::TEXTURE_COLTBULLETS,
                    .mp_idReflection = W::TEX_REFL_LIGHTBLUEMETAL01, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_COLTCOCK, .mp_idTexture = W::TEXTURE_COLTCOCK,
                    .mp_idReflection = W::TEX_REFL_LIGHTBLUEMETAL01, .mp_idSpecular = MED},
                   {.mp_iAttachment = 0, .mp_idModel = W::MODEL_COLTMAIN, .mp_idTexture = W::TEXTURE_COLTMAIN,
                    .mp_idReflection = W::TEX_REFL_LIGHTBLUEMETAL01, .mp_idSpecular = MED}},
   .wm_ctParts = 3, .wm_iFlarePart = 0, .wm_iStartAnim = 4},
  {},  // double colt: both of its colts are built from the colt's row
  // single shotgun
  {.wm_idModel = W::MODEL_SINGLESHOTGUN, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 1, .mp_idModel = W::MODEL_SS_BARRELS, .mp_idTexture = W::TEXTURE_SS_BARRELS,
                    .mp_idReflection = W::TEX_REFL_DARKMETAL, .mp_idSpecular = W::TEX_SPEC_WEAK},
                   {.mp_iAttachment = 0, .mp_idModel = W::MODEL_SS_HANDLE, .mp_idTexture = W::TEXTURE_SS_HANDLE,
                    .mp_idReflection = W::TEX_REFL_DARKMETAL, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_SS_SLIDER, .mp_idTexture = W::TEXTURE_SS_BARRELS,
                    .mp_idReflection = W::TEX_REFL_DARKMETAL, .mp_idSpecular = MED}},
   .wm_ctParts = 3, .wm_iFlarePart = 1, .wm_iStartAnim = 1},
  // double shotgun
  {.wm_idModel = W::MODEL_DOUBLESHOTGUN, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 1, .mp_idModel = W::MODEL_DS_BARRELS, .mp_idTexture = W::TEXTURE_DS_BARRELS,
                    .mp_idReflection = W::TEX_REFL_BWRIPLES01, .mp_idSpecular = MED},
                   {.mp_iAttachment = 0, .mp_idModel = W::MODEL_DS_HANDLE, .mp_idTexture = W::TEXTURE_DS_HANDLE,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_DS_SWITCH, .mp_idTexture = W::TEXTURE_DS_SWITCH,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 3, .mp_idModel = W::MODEL_DS_AMMO, .mp_idTexture = W::TEXTURE_DS_AMMO}},
   .wm_ctParts = 4, .wm_iFlarePart = 1, .wm_iStartAnim = 3},
  // tommygun
  {.wm_idModel = W::MODEL_TOMMYGUN, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_TG_BODY, .mp_idTexture = W::TEXTURE_TG_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 1, .mp_idModel = W::MODEL_TG_SLIDER, .mp_idTexture = W::TEXTURE_TG_BODY,
                    .mp_idSpecular = MED}},
   .wm_ctParts = 2, .wm_iFlarePart = 0},
  // minigun
  {.wm_idModel = W::MODEL_MINIGUN, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 1, .mp_idModel = W::MODEL_MG_BARRELS, .mp_idTexture = W::TEXTURE_MG_BARRELS,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 0, .mp_idModel = W::MODEL_MG_BODY, .mp_idTexture = W::TEXTURE_MG_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_MG_ENGINE, .mp_idTexture = W::TEXTURE_MG_BARRELS,
                    .mp_idReflection = LM, .mp_idSpecular = MED}},
   .wm_ctParts = 3, .wm_iFlarePart = 0},
  // rocket launcher
  {.wm_idModel = W::MODEL_ROCKETLAUNCHER, .wm_idTexture = W::TEXTURE_RL_BODY,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_RL_BODY, .mp_idTexture = W::TEXTURE_RL_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 1, .mp_idModel = W::MODEL_RL_ROTATINGPART,
                    .mp_idTexture = W::TEXTURE_RL_ROTATINGPART, .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_RL_ROCKET, .mp_idTexture = W::TEXTURE_RL_ROCKET,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 3, .mp_idModel = W::MODEL_RL_ROCKET, .mp_idTexture = W::TEXTURE_RL_ROCKET,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 4, .mp_idModel = W::MODEL_RL_ROCKET, .mp_idTexture = W::TEXTURE_RL_ROCKET,
                    .mp_idReflection = LM, .mp_idSpecular = MED}},
   .wm_ctParts = 5},
  // grenade launcher
  {.wm_idModel = W::MODEL_GRENADELAUNCHER, .wm_idTexture = W::TEXTURE_GL_BODY,
   .wm_ampParts = {{.mp_iAttachment = 1, .mp_idModel = W::MODEL_GL_BODY, .mp_idTexture = W::TEXTURE_GL_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_GL_MOVINGPIPE,
                    .mp_idTexture = W::TEXTURE_GL_MOVINGPIPE, .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 0, .mp_idModel = W::MODEL_GL_GRENADEBACK,
                    .mp_idTexture = W::TEXTURE_GL_MOVINGPIPE, .mp_idReflection = LM, .mp_idSpecular = MED}},
   .wm_ctParts = 3},
  // chainsaw: the teeth run round the blade, on attachment 0 of the blade's model
  {.wm_idModel = W::MODEL_CHAINSAW, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_CS_BODY, .mp_idTexture = W::TEXTURE_CS_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 1, .mp_idModel = W::MODEL_CS_BLADE, .mp_idTexture = W::TEXTURE_CS_BLADE,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iParent = 1, .mp_iAttachment = 0, .mp_idModel = W::MODEL_CS_TEETH,
                    .mp_idTexture = W::TEXTURE_CS_TEETH}},
   .wm_ctParts = 3},
  // flamer
  {.wm_idModel = W::MODEL_FLAMER, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_FL_BODY, .mp_idTexture = W::TEXTURE_FL_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 1, .mp_idModel = W::MODEL_FL_RESERVOIR,
                    .mp_idTexture = W::TEXTURE_FL_FUELRESERVOIR, .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_FL_FLAME, .mp_idTexture = W::TEXTURE_FL_FLAME}},
   .wm_ctParts = 3},
  // laser
  {.wm_idModel = W::MODEL_LASER, .wm_idTexture = W::TEXTURE_HAND,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_LS_BODY, .mp_idTexture = W::TEXTURE_LS_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 1, .mp_idModel = W::MODEL_LS_BARREL, .mp_idTexture = W::TEXTURE_LS_BARREL,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 2, .mp_idModel = W::MODEL_LS_BARREL, .mp_idTexture = W::TEXTURE_LS_BARREL,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 3, .mp_idModel = W::MODEL_LS_BARREL, .mp_idTexture = W::TEXTURE_LS_BARREL,
                    .mp_idReflection = LM, .mp_idSpecular = MED},
                   {.mp_iAttachment = 4, .mp_idModel = W::MODEL_LS_BARREL, .mp_idTexture = W::TEXTURE_LS_BARREL,
                    .mp_idReflection = LM, .mp_idSpecular = MED}},
   .wm_ctParts = 5},
  // sniper
  {.wm_idModel = W::MODEL_SNIPER, .wm_idTexture = W::TEXTURE_SNIPER_BODY,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_SNIPER_BODY, .mp_idTexture = W::TEXTURE_SNIPER_BODY,
                    .mp_idReflection = LM, .mp_idSpecular = MED}},
   .wm_ctParts = 1, .wm_iFlarePart = 0},
  // iron cannon
  {.wm_idModel = W::MODEL_CANNON, .wm_idTexture = W::TEXTURE_CANNON,
   .wm_ampParts = {{.mp_iAttachment = 0, .mp_idModel = W::MODEL_CN_BODY, .mp_idTexture = W::TEXTURE_CANNON,
                    .mp_idReflection = LM, .mp_idSpecular = MED}},
   .wm_ctParts = 1},
};
static_assert(sizeof(_awmModels) / sizeof(_awmModels[0]) == WEAPON_IRONCANNON + 1);

// How one weapon shows: its muzzle flare (on which attachment of the main model, how big), its default
// animation and the idle animations it picks among at random (IRnd % count).
struct WeaponLookRow {
  INDEX wl_iFlareAttachment = -1;  // -1: no flare
  FLOAT wl_fFlareSize = 0;
  INDEX wl_iDefaultAnim = -1;      // -1: none
  INDEX wl_aiBoringAnims[4] = {};
  INDEX wl_ctBoringAnims = 0;
};
constexpr WeaponLookRow _awlLooks[] = {
  {},  // none
  {.wl_iDefaultAnim = 3, .wl_aiBoringAnims = {3}, .wl_ctBoringAnims = 1},  // knife
  {.wl_iFlareAttachment = 0, .wl_fFlareSize = 0.75f, .wl_iDefaultAnim = 4, .wl_aiBoringAnims = {7, 8},
   .wl_ctBoringAnims = 2},  // colt
  {.wl_iFlareAttachment = 0, .wl_fFlareSize = 0.75f, .wl_iDefaultAnim = 4, .wl_aiBoringAnims = {7, 8},
   .wl_ctBoringAnims = 2},  // double colt
  {.wl_iFlareAttachment = 1, .wl_fFlareSize = 1.0f, .wl_iDefaultAnim = 1, .wl_aiBoringAnims = {2, 3},
   .wl_ctBoringAnims = 2},  // single shotgun
  {.wl_iFlareAttachment = 1, .wl_fFlareSize = 1.75f, .wl_iDefaultAnim = 3, .wl_aiBoringAnims = {4, 5, 6},
   .wl_ctBoringAnims = 3},  // double shotgun
  {.wl_iFlareAttachment = 0, .wl_fFlareSize = 0.5f, .wl_iDefaultAnim = 2, .wl_aiBoringAnims = {3, 4},
   .wl_ctBoringAnims = 2},  // tommygun
  {.wl_iFlareAttachment = 0, .wl_fFlareSize = 1.25f, .wl_iDefaultAnim = 1, .wl_aiBoringAnims = {2, 3, 4},
   .wl_ctBoringAnims = 3},  // minigun
  {.wl_iDefaultAnim = 4, .wl_aiBoringAnims = {5}, .wl_ctBoringAnims = 1},           // rocket launcher
  {.wl_iDefaultAnim = 2, .wl_aiBoringAnims = {3}, .wl_ctBoringAnims = 1},           // grenade launcher
  {.wl_iDefaultAnim = 5, .wl_aiBoringAnims = {6, 7, 8}, .wl_ctBoringAnims = 3},     // chainsaw
  {.wl_iDefaultAnim = 5, .wl_aiBoringAnims = {6, 7, 8, 9}, .wl_ctBoringAnims = 4},  // flamer
  {.wl_iDefaultAnim = 4, .wl_aiBoringAnims = {5}, .wl_ctBoringAnims = 1},           // laser
  {.wl_iFlareAttachment = 0, .wl_fFlareSize = 0.5f, .wl_iDefaultAnim = 4, .wl_aiBoringAnims = {4},
   .wl_ctBoringAnims = 1},  // sniper
  {.wl_iDefaultAnim = 4, .wl_aiBoringAnims = {5, 6, 7}, .wl_ctBoringAnims = 3},     // iron cannon
};
static_assert(sizeof(_awlLooks) / sizeof(_awlLooks[0]) == WEAPON_IRONCANNON + 1);
// The second colt's flare is always shown whole.
constexpr FLOAT SECOND_COLT_FLARE_SIZE = 1.0f;

// The default animation loops, goes on when it plays already and blends in; an idle one plays once.
constexpr ULONG DEFAULT_ANIM_FLAGS = AOF_LOOPING | AOF_NORESTART | AOF_SMOOTHCHANGE;
static_assert(DEFAULT_ANIM_FLAGS == 14);
constexpr ULONG BORING_ANIM_FLAGS = AOF_SMOOTHCHANGE;

// The row of a weapon number; anything else, a saved 15 included, is the row of no weapon.
INDEX RowOf(INDEX iWeapon) { return IsWeaponNumber(iWeapon) ? iWeapon : WEAPON_NONE; }

// a at f = 0 and b at f = 1 exactly, so that a frame on a tick shows the tick's value.
FLOAT LerpAt(FLOAT a, FLOAT b, FLOAT f) {
  if (f == 0.0f) return a;
  if (f == 1.0f) return b;
  return a + f * (b - a);
}

// An attachment's model, or none where the model lacks the attachment.
CModelObject *AttachedModel(CModelObject *pmo, INDEX iAttachment) {
  CAttachmentModelObject *pamo = pmo != nullptr ? pmo->GetAttachmentModel(iAttachment) : nullptr;
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

// A flare: attachment iFlare of the model on attachment iAttachment; none where a link is missing.
CAttachmentModelObject *FlareOf(CModelObject &mo, INDEX iAttachment, INDEX iFlare) {
  CModelObject *pmo = AttachedModel(&mo, iAttachment);
  return pmo != nullptr ? pmo->GetAttachmentModel(iFlare) : nullptr;
}

// The smallest of red, green and blue raised to 32 by lifting all three alike; the alpha goes.
COLOR NoDarkerThan32(COLOR col) {
  INDEX aub[3] = {(INDEX)((col >> 24) & 0xFF), (INDEX)((col >> 16) & 0xFF), (INDEX)((col >> 8) & 0xFF)};
  const INDEX iMin = std::min(aub[0], std::min(aub[1], aub[2]));
  if (iMin < 32) {
    for (INDEX &ub : aub) ub = std::min<INDEX>(ub + 32 - iMin, 255);
  }
  return ((ULONG)aub[0] << 24) | ((ULONG)aub[1] << 16) | ((ULONG)aub[2] << 8);
}

}  // namespace

void CPlayerWeapons::SetCurrentWeaponModel() {
  m_moWeapon = CModelObject();
  m_moWeaponSecond = CModelObject();
  const INDEX iRow = RowOf(m_iCurrentWeapon);
  if (iRow == WEAPON_NONE) return;
  const WeaponModelRow &wm = _awmModels[iRow == WEAPON_DOUBLECOLT ? (INDEX)WEAPON_COLT : iRow];
  auto Build = [&](CModelObject &mo) {
    SetComponents(this, mo, Component(wm.wm_idModel), Component(wm.wm_idTexture), 0, 0, 0);
    for (INDEX i = 0; i < wm.wm_ctParts; i++) {
      const ModelPart &mp = wm.wm_ampParts[i];
      // A model without the attachment leaves the part out, and the parts that hang on it.
      CModelObject *pmoOn = mp.mp_iParent < 0 ? &mo : AttachedModel(&mo, mp.mp_iParent);
      if (pmoOn == nullptr) continue;
      AddAttachmentToModel(this, *pmoOn, mp.mp_iAttachment, Component(mp.mp_idModel), Component(mp.mp_idTexture),
                           mp.mp_idReflection != 0 ? Component(mp.mp_idReflection) : 0,
                           mp.mp_idSpecular != 0 ? Component(mp.mp_idSpecular) : 0, 0);
    }
    if (wm.wm_iFlarePart >= 0) {
      if (CModelObject *pmoOn = AttachedModel(&mo, wm.wm_iFlarePart)) {
        AddAttachmentToModel(this, *pmoOn, 0, Component(MODEL_FLARE01), Component(TEXTURE_FLARE01), 0, 0, 0);
      }
    }
  };
  Build(m_moWeapon);
  if (wm.wm_iStartAnim >= 0) m_moWeapon.PlayAnim(wm.wm_iStartAnim, AOF_ONCE);
  if (iRow == WEAPON_DOUBLECOLT) {
    // The left colt is the right one's mirror image.
    Build(m_moWeaponSecond);
    m_moWeaponSecond.StretchModel(FLOAT3D(-1, 1, 1));
    m_moWeaponSecond.PlayAnim(wm.wm_iStartAnim, AOF_ONCE);
  } else if (iRow == WEAPON_DOUBLESHOTGUN) {
    // The hand that loads the shells.
    SetComponents(this, m_moWeaponSecond, Component(MODEL_DS_HANDWITHAMMO), Component(TEXTURE_HAND), 0, 0, 0);
    m_moWeaponSecond.StretchModel(FLOAT3D(1, 1, 1));
  }
}

void CPlayerWeapons::ShowFlare(CModelObject &moWeapon, INDEX iAttachment, INDEX iFlare, FLOAT fSize) {
  CAttachmentModelObject *pamo = FlareOf(moWeapon, iAttachment, iFlare);
  if (pamo == nullptr) return;
  // A new roll every shot, from the module's own generator.
  pamo->amo_plRelative.pl_OrientationAngle(3) = (FLOAT)Rand15() * 360.0f / 32767.0f;
  pamo->amo_moModelObject.StretchModel(FLOAT3D(fSize, fSize, fSize));
}

void CPlayerWeapons::HideFlare(CModelObject &moWeapon, INDEX iAttachment, INDEX iFlare) {
  CAttachmentModelObject *pamo = FlareOf(moWeapon, iAttachment, iFlare);
  if (pamo != nullptr) pamo->amo_moModelObject.StretchModel(FLOAT3D(0, 0, 0));
}

// A shot is counted once, by the newest prediction; the states live on the entity that is drawn.
void CPlayerWeapons::SetFlare(WeaponFlare wfl, FlareState fls) {
  if (!IsPredictionHead()) return;
  auto *ppwTail = dynamic_cast<CPlayerWeapons *>(GetPredictionTail());
  if (ppwTail == nullptr) return;
  (wfl == WFL_MAIN ? ppwTail->m_iFlareState : ppwTail->m_iSecondFlareState) = fls;
  if (CPlayerAnimator *ppa = ppwTail->GetAnimator()) {
    (wfl == WFL_MAIN ? ppa->m_iMainFlareState : ppa->m_iSecondFlareState) = fls;
  }
}

void CPlayerWeapons::ControlFlareAttachment() {
  auto *ppwTail = dynamic_cast<CPlayerWeapons *>(GetPredictionTail());
  if (ppwTail == nullptr) return;
  if (m_iCurrentWeapon == WEAPON_DOUBLECOLT) {
    if (ppwTail->m_iSecondFlareState == FLS_SHOW) {
      ShowFlare(m_moWeaponSecond, 0, 0, SECOND_COLT_FLARE_SIZE);
      ppwTail->m_iSecondFlareState = FLS_HIDDEN;
    } else if (ppwTail->m_iSecondFlareState == FLS_HIDDEN) {
      HideFlare(m_moWeaponSecond, 0, 0);
    }
  }
  const WeaponLookRow &wl = _awlLooks[RowOf(m_iCurrentWeapon)];
  if (wl.wl_iFlareAttachment < 0) return;
  if (ppwTail->m_iFlareState == FLS_SHOW) {
    ShowFlare(m_moWeapon, wl.wl_iFlareAttachment, 0, wl.wl_fFlareSize);
    ppwTail->m_iFlareState = FLS_HIDDEN;
  } else if (ppwTail->m_iFlareState == FLS_HIDDEN) {
    HideFlare(m_moWeapon, wl.wl_iFlareAttachment, 0);
  }
}

void CPlayerWeapons::RenderWeaponModel(CPerspectiveProjection3D &prProjection, CDrawPort *pdp,
                                       FLOAT3D vViewerLightDirection, COLOR colViewerLight, COLOR colViewerAmbient,
                                       BOOL bRender, INDEX iEye) {
  _mrpModelRenderPrefs.SetRenderType(MRT_TEXTURE | MRT_SHADING);
  ControlFlareAttachment();
  if (!Variant().wv_bDrawsModel || !bRender || m_iCurrentWeapon == WEAPON_NONE) return;
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || (ppl->GetSettings()->ps_ulFlags & PSF_HIDEWEAPON)) return;

  const CWeaponsModule &wm = *Variant().wv_pwm;
  const INDEX w = WeaponViewRow(m_iCurrentWeapon);
  CPlacement3D plView = ppl->en_plViewpoint;
  plView.RelativeToAbsolute(ppl->GetPlacement());
  CPlacement3D plWeapon(FLOAT3D(wm.WeaponModelX[w], wm.WeaponModelY[w], wm.WeaponModelZ[w]),
                        ANGLE3D(wm.WeaponModelHeading[w], wm.WeaponModelPitch[w], wm.WeaponModelBanking[w]));
  if (m_iCurrentWeapon == WEAPON_CHAINSAW) {
    plWeapon.pl_PositionVector(1) += 0.35f * ppl->m_fShakeOffsetX;
    plWeapon.pl_PositionVector(2) += 0.35f * ppl->m_fShakeOffsetY;
  }
  const COLOR colLight = NoDarkerThan32(colViewerLight);
  const COLOR colAmbient = NoDarkerThan32(colViewerAmbient);
  // An invisible player's weapon is faint and pulses once a second in the last three seconds.
  const FLOAT tmInvisible = ppl->m_tmInvisibility - (FLOAT)_pTimer->GetLerpedCurrentTick();
  INDEX iOpacity = 85;
  if (tmInvisible > 0 && tmInvisible < 3.0f) {
    iOpacity = (INDEX)(85.0 + 169.0 * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * tmInvisible)));
  }

  auto Draw = [&](CModelObject &mo, const CPerspectiveProjection3D &prView, CPlacement3D pl) {
    CPerspectiveProjection3D prEye = prView;
    Stereo_AdjustProjection(prEye, iEye, 0.1f);
    BeginModelRenderingView(prEye, pdp);
    WeaponMovingOffset(pl.pl_PositionVector);
    pl.RelativeToAbsoluteSmooth(plView);
    CRenderModel rm;
    rm.SetObjectPlacement(pl);
    rm.rm_colLight = colLight;
    rm.rm_colAmbient = colAmbient;
    rm.rm_vLightDirection = vViewerLightDirection;
    rm.rm_ulFlags |= RMF_WEAPON;
    if (tmInvisible > 0) rm.rm_colBlend = (rm.rm_colBlend & 0xFFFFFF00) | (ULONG)iOpacity;
    mo.SetupModelRendering(rm);
    mo.RenderModel(rm);
    EndModelRenderingView(TRUE);
  };
  auto SetUpView = [&](CPerspectiveProjection3D &pr) {
    pr.ViewerPlacementL() = plView;
    pr.FrontClipDistanceL() = wm.WeaponClipDistance[w];
    pr.DepthBufferNearL() = 0.0f;
    pr.DepthBufferFarL() = 0.1f;
    pr.FOVL() = wm.WeaponFOV[w];
  };

  if (m_iCurrentWeapon == WEAPON_DOUBLECOLT || m_iCurrentWeapon == WEAPON_DOUBLESHOTGUN) {
    CPerspectiveProjection3D prSecond = prProjection;
    SetUpView(prSecond);
    CPlacement3D plSecond = plWeapon;
    // The left colt mirrors the right one.
    if (m_iCurrentWeapon == WEAPON_DOUBLECOLT) {
      plSecond.pl_PositionVector(1) = -plSecond.pl_PositionVector(1);
      plSecond.pl_OrientationAngle(1) = -plSecond.pl_OrientationAngle(1);
      plSecond.pl_OrientationAngle(3) = -plSecond.pl_OrientationAngle(3);
    }
    Draw(m_moWeaponSecond, prSecond, plSecond);
  }
  if (m_iCurrentWeapon == WEAPON_MINIGUN) RotateMinigun();
  const ANGLE aFOVOnEntry = prProjection.FOVL();
  SetUpView(prProjection);
  Draw(m_moWeapon, prProjection, plWeapon);
  prProjection.FOVL() = aFOVOnEntry;
}

void CPlayerWeapons::WeaponMovingOffset(FLOAT3D &vOffset) {
  CPlayerAnimator *ppa = GetAnimator();
  if (ppa == nullptr) return;
  const FLOAT f = _pTimer->GetLerpFactor();
  const FLOAT fBank = LerpAt(ppa->m_fWalkBobPrev, ppa->m_fWalkBob, f);
  const FLOAT fDrop = LerpAt(ppa->m_fWeaponDropPrev, ppa->m_fWeaponDrop, f);
  const FLOAT dx = -0.02f * fBank;
  vOffset(1) += dx;
  vOffset(2) += 30.0f * dx * dx + 0.15f * fDrop;
  // A charging grenade launcher pulls its pipe and the weapon back, a cannon the whole weapon, and both
  // shake the harder the longer they are held.
  FLOAT fShakeDivisor;
  const FLOAT fCharge = LerpAt(m_fChargeOffsetLast, m_fChargeOffset, f);
  if (m_iCurrentWeapon == WEAPON_GRENADELAUNCHER) {
    if (CAttachmentModelObject *pamo = m_moWeapon.GetAttachmentModel(2)) pamo->amo_plRelative.pl_PositionVector(3) = fCharge;
    vOffset(3) += fCharge / 2.0f;
    fShakeDivisor = 6.0f;
  } else if (m_iCurrentWeapon == WEAPON_IRONCANNON) {
    vOffset(3) += fCharge;
    fShakeDivisor = 2.0f;
  } else {
    return;
  }
  if (m_tmShakeStartTime != 0) {
    const FLOAT t = (FLOAT)_pTimer->GetLerpedCurrentTick() - m_tmShakeStartTime;
    vOffset(1) += t * 0.0125f * Sin(3600.0f * t) / fShakeDivisor;
    vOffset(2) += t * 0.01f * Sin(2160.0f * t) / fShakeDivisor;
  }
}

namespace {

// The weapon-relative position of an offset: the model's place in the view (mirrored for the left colt,
// at the eye while the scope is up), scaled by the weapon's field of view.
FLOAT3D RelativeWeaponPosition(const CPlayerWeapons &pw, const FLOAT3D &vOffset, BOOL bResetZ, BOOL bScopeAtEye) {
  const CWeaponsModule &wm = *pw.Variant().wv_pwm;
  const INDEX w = WeaponViewRow(pw.m_iCurrentWeapon);
  FLOAT3D v(wm.WeaponModelX[w], wm.WeaponModelY[w], wm.WeaponModelZ[w]);
  if (pw.m_bMirrorFire) v(1) = -v(1);
  else if (bScopeAtEye && pw.m_bSniperZoomed) v = FLOAT3D(0, 0, 0);
  v += vOffset;
  v *= Sin(wm.WeaponFOV[w] / 2.0f) / Sin(45.0f);
  if (bResetZ) v(3) = 0;
  return v;
}

}  // namespace

void CPlayerWeapons::CalcWeaponPosition(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ) {
  plPos = CPlacement3D(RelativeWeaponPosition(*this, vOffset, bResetZ, TRUE), ANGLE3D(0, 0, 0));
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  CPlacement3D plView = ppl->en_plViewpoint;
  if (CPlayerAnimator *ppa = GetAnimator()) plView.pl_PositionVector(2) += ppa->m_fEyeOffset;
  plPos.RelativeToAbsoluteSmooth(plView);
  plPos.RelativeToAbsoluteSmooth(ppl->GetPlacement());
}

// The pitch is drawn first, then the heading.
void CPlayerWeapons::CalcWeaponPositionImprecise(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ,
                                                 FLOAT fImprecissionAngle) {
  const FLOAT aPitch = (FRnd() - 0.5f) * fImprecissionAngle;
  const FLOAT aHeading = (FRnd() - 0.5f) * fImprecissionAngle;
  plPos = CPlacement3D(RelativeWeaponPosition(*this, vOffset, bResetZ, TRUE), ANGLE3D(aHeading, aPitch, 0));
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  CPlacement3D plView = ppl->en_plViewpoint;
  if (CPlayerAnimator *ppa = GetAnimator()) plView.pl_PositionVector(2) += ppa->m_fEyeOffset;
  plPos.RelativeToAbsoluteSmooth(plView);
  plPos.RelativeToAbsoluteSmooth(ppl->GetPlacement());
}

void CPlayerWeapons::CalcLerpedWeaponPosition(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ) {
  const FLOAT3D v = RelativeWeaponPosition(*this, vOffset, bResetZ, TRUE);
  plPos = CPlacement3D(v, ANGLE3D(0, 0, 0));
  if (CPlayer *ppl = GetPlayer()) ppl->GetLerpedWeaponPosition(v, plPos);
}

// Seen from outside, the weapon is at the body's fixed eye height and never at the scope.
void CPlayerWeapons::CalcWeaponPosition3rdPersonView(FLOAT3D vOffset, CPlacement3D &plPos, BOOL bResetZ) {
  plPos = CPlacement3D(RelativeWeaponPosition(*this, vOffset, bResetZ, FALSE), ANGLE3D(0, 0, 0));
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  CPlacement3D plView = ppl->en_plViewpoint;
  plView.pl_PositionVector(2) = 1.25118f;
  plPos.RelativeToAbsoluteSmooth(plView);
  plPos.RelativeToAbsoluteSmooth(ppl->GetPlacement());
}

void CPlayerWeapons::RotateMinigun() {
  if (CAttachmentModelObject *pamo = m_moWeapon.GetAttachmentModel(1)) {
    pamo->amo_plRelative.pl_OrientationAngle(3) = LerpAt(m_fMinigunAngleLast, m_fMinigunAngle, _pTimer->GetLerpFactor());
  }
}

void CPlayerWeapons::MinigunSmoke() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr || !hud_bShowWeapon || ppl->m_pstState == PST_DIVE) return;
  const BOOL b3rdPerson = ppl->m_penActiveCamera != nullptr || ppl->m_pen3rdPersonView != nullptr;
  // One puff for every ten bullets of the burst.
  const INDEX ctFired = std::min<INDEX>(vl::SaturatedDifference(m_iBulletsAtFireStart, m_iBullets), 200);
  CPlacement3D plSource;
  if (b3rdPerson) CalcWeaponPosition3rdPersonView(FLOAT3D(0.25f, 0.3f, -2.5f), plSource, FALSE);
  else CalcWeaponPosition(FLOAT3D(-0.06f, 0, -0.6f), plSource, FALSE);
  const FLOAT3D vPlayerSpeed = ppl->en_vCurrentTranslationAbsolute;
  const FLOAT tmTick = (FLOAT)CTimer::TickQuantum;
  // One a tick, carried along with the player.
  for (INDEX i = 0; i < ctFired / 10; i++) {
    CPlacement3D pl = plSource;
    pl.pl_PositionVector += vPlayerSpeed * ((FLOAT)i * tmTick);
    if (ShellLaunchData *psld = AddShellRecord(SRK_BULLET_SMOKE, pl, FLOAT3D(-0.06f, FRnd() / 4.0f, -0.06f), TRUE)) {
      psld->sld_fSize = (FLOAT)ctFired / 50.0f + 0.75f;
      psld->sld_vSpeed += vPlayerSpeed;
      psld->sld_tmLaunch += (FLOAT)i * tmTick;
    }
  }
}

void CPlayerWeapons::Setup3DSoundParameters() {
  CPlayer *ppl = GetPlayer();
  if (ppl == nullptr) return;
  for (CSoundObject *pso : {&ppl->m_soWeapon1, &ppl->m_soWeapon2, &ppl->m_soWeapon3, &ppl->m_soWeapon4}) {
    pso->Set3DParameters(50.0f, 5.0f, 1.0f, 1.0f);
  }
  // The ambient channel is silent until a weapon raises it.
  ppl->m_soWeaponSwitch.Set3DParameters(30.0f, 3.0f, 0.0f, 1.0f);
}

void CPlayerWeapons::PlayDefaultAnim() {
  const INDEX iRow = RowOf(m_iCurrentWeapon);
  const INDEX iAnim = _awlLooks[iRow].wl_iDefaultAnim;
  if (iAnim < 0) return;
  // The knife stands ready only in its first and third stance.
  if (iRow == WEAPON_KNIFE && m_iKnifeStand != 1 && m_iKnifeStand != 3) return;
  if (iRow == WEAPON_DOUBLECOLT) m_moWeaponSecond.PlayAnim(iAnim, DEFAULT_ANIM_FLAGS);
  m_moWeapon.PlayAnim(iAnim, DEFAULT_ANIM_FLAGS);
}

void CPlayerWeapons::PlayLightAnim(PlayerLightAnimation pla, ULONG ulFlags) {
  CPlayer *ppl = GetPlayer();
  if (ppl != nullptr && ppl->m_aoLightAnimation.GetData() != nullptr) ppl->m_aoLightAnimation.PlayAnim(pla, ulFlags);
}

FLOAT CPlayerWeapons::PlayBoringAnimation() {
  const INDEX iRow = RowOf(m_iCurrentWeapon);
  const WeaponLookRow &wl = _awlLooks[iRow];
  if (wl.wl_ctBoringAnims == 0) return 0.0f;
  // Draws only where there is a choice, so that the entity's random stream moves as the weapon asks.
  const INDEX iAnim = wl.wl_ctBoringAnims > 1 ? wl.wl_aiBoringAnims[IRnd() % (ULONG)wl.wl_ctBoringAnims]
                                              : wl.wl_aiBoringAnims[0];
  CModelObject *pmo = &m_moWeapon;
  // Either colt of the pair may fidget.
  if (iRow == WEAPON_DOUBLECOLT && !(IRnd() & 1)) pmo = &m_moWeaponSecond;
  pmo->PlayAnim(iAnim, BORING_ANIM_FLAGS);
  return pmo->GetAnimLength(iAnim);
}
