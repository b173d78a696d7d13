#include <Vorlund/CutScenes/AltPlayer.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/View/RenderTarget.h>
#include <Vorlund/Weapons/PlayerWeapons.h>
#include <Vorlund/Weapons/WeaponsModule.h>

VL_PROPERTIES(CAltPlayer,
  VL_PROPERTY(ENTITYPTR, 1, m_penSpare, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 255, m_penPrediction, "", 0, nullptr))
VL_COMPONENTS(CAltPlayer,
  VL_COMPONENT(MODEL, CAltPlayer::MODEL_AXIS, "EFNMModels\\Editor\\Axis.mdl"),
  VL_COMPONENT(TEXTURE, CAltPlayer::TEXTURE_AXIS, "EFNMModels\\Editor\\Vector.tex"))
VL_STATES(CAltPlayer,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitATenth, 0x5dce0000))
VL_CLASS_RECORD(CAltPlayer, vl::names::AltPlayer, "")

namespace {
constexpr TIME tmWait = 0.1f;
}  // namespace

BOOL CAltPlayer::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_AXIS);
  SetModelMainTexture(TEXTURE_AXIS);
  FillWeaponViewTables();
  return vl::WaitFor(*this, tmWait, stWaitATenth);
}

// Its timer starts the next wait; everything else is taken and forgotten.
BOOL CAltPlayer::WaitATenth(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EBegin>() && !m_bJoined) JoinSession();
  if (__eeInput.Is<ETimer>()) return vl::WaitFor(*this, tmWait, stWaitATenth);
  return TRUE;
}

// A session that refuses the player is told once; the entity goes on without one and asks no more.
void CAltPlayer::JoinSession() {
  m_bJoined = TRUE;
  try {
    CPlayerSource *plsNew = _pNetwork->AddPlayer_t(en_pcCharacter, this);
    PutFirst(*plsNew);
  } catch (const CEngineError &err) {
    CPrintF("%s: no player added: %s\n", vl::names::AltPlayer, err.what());
  }
}

// The added player's source comes first, the first one second. The one that was second takes the place
// the new one left, when that was another: copying the first aside into the second place alone would
// lose it and leave the new source twice. Each source keeps its slot, so each slot keeps its player.
void CAltPlayer::PutFirst(CPlayerSource &plsNew) {
  CPlayerSource &plsFirst = *_pNetwork->GetLocalPlayerSource(0);
  CPlayerSource &plsSecond = *_pNetwork->GetLocalPlayerSource(1);
  if (&plsNew == &plsFirst) return;
  const CPlayerSource plsWasFirst = plsFirst;
  const CPlayerSource plsWasSecond = plsSecond;
  plsFirst = plsNew;
  plsSecond = plsWasFirst;
  if (&plsNew != &plsSecond) plsNew = plsWasSecond;
}

// Player 0 gets the action as its current one and as all three it keeps. Without player 0 or its
// source nothing happens; nor when this is player 0 itself, which would only feed itself.
void CAltPlayer::ApplyAction(const CPlayerAction &pa, FLOAT tmLatency) {
  CEntity *penPlayer = GetPlayerEntity(0);
  if (penPlayer == this) return;
  CPlayerSource *pls = _pNetwork->GetPlayerSource(penPlayer);
  if (pls == nullptr) return;
  pls->pls_paAction = pa;
  for (CPlayerAction &paKept : pls->pls_apaKept) paKept = pa;
}

// Player 0's view and weapon go into the off-screen buffers' size on the port's raster, then player 0's
// own screen is drawn on the port. Without player 0, its weapons or the buffers nothing is drawn.
void CAltPlayer::RenderGameView(CDrawPort *pdp, void *pvUserData) {
  CPlayer *ppl = vl::OfClass<CPlayer>(GetPlayerEntity(0));
  const RenderTargetCalls *prtc = RenderTarget_CallsFromLibrary();
  if (pdp == nullptr || pdp->GetRaster() == nullptr || ppl == nullptr || ppl->GetPlayerWeapons() == nullptr ||
      prtc == nullptr) {
    return;
  }
  CRaster &ra = *pdp->GetRaster();
  const PIX pixRasterWidth = ra.ra_Width, pixRasterHeight = ra.ra_Height;
  prtc->rtc_pfnPrepare();

  pdp->Unlock();
  {
    CDrawPort dpView(*pdp);
    CDrawPort dpGame(*pdp);
    dpView.Unlock();
    // The raster keeps this size after the view: it is the given port's raster too.
    ra.Resize(prtc->rtc_pfnWidth(), prtc->rtc_pfnHeight());
    dpView.RecalculateDimensions();
    if (pixRasterWidth > 0) dpView.dp_Height = (PIX)((SQUAD)pdp->GetHeight() * pixRasterHeight / pixRasterWidth);
    if (dpView.Lock()) {
      RenderPlayerZeroView(dpView);
      dpView.Unlock();
      dpView.FlushRenderingQueue();
      dpView.Lock();
      dpView.Unlock();
    }
    // Player 0's screen draws between a lock and an unlock, as every screen does.
    if (dpGame.Lock()) {
      ppl->RenderGameView(&dpGame, pvUserData);
      dpGame.Unlock();
    }
  }
  pdp->Lock();
}

void CAltPlayer::RenderPlayerZeroView(CDrawPort &dpView) {
  CPlayer *ppl = vl::OfClass<CPlayer>(GetPlayerEntity(0));
  CPlayerWeapons *ppw = ppl->GetPlayerWeapons();
  CAnyProjection3D apr;
  CEntity *penViewer = nullptr;
  CPlacement3D plViewer;
  COLOR colUnused = 0;
  ppl->SetupView(&dpView, apr, penViewer, plViewer, colUnused, FALSE);
  if (penViewer == nullptr || !apr.IsValid() || GetWorld() == nullptr) return;
  RenderView(*GetWorld(), *penViewer, apr, dpView);

  CPlacement3D plLight(_vViewerLightDirection, ANGLE3D(0, 0, 0));
  plLight.AbsoluteToRelative(plViewer);
  Stereo_AdjustProjection(*apr, 0, 1.0f);
  if (auto *pprPerspective = dynamic_cast<CPerspectiveProjection3D *>(apr.ap_pr.get())) {
    ppw->RenderWeaponModel(*pprPerspective, &dpView, plLight.pl_PositionVector, _colViewerLight, _colViewerAmbient, TRUE, 0);
  }
}
