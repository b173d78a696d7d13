// The light the player carries and the pitch of its mouth and speech channels.
#include <Vorlund/Player/Player.h>

void CPlayer::SetupLightSource() {
  CLightSource lsNew;
  lsNew.ls_ulFlags = 0xA0;
  lsNew.ls_rHotSpot = 1.0f;
  lsNew.ls_rFallOff = 2.5f;
  lsNew.ls_colColor = 0xFFFFFF00;
  lsNew.ls_plftLensFlare = nullptr;
  lsNew.ls_ubPolygonalMask = 0;
  lsNew.ls_paoLightAnimation = &m_aoLightAnimation;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

void CPlayer::PlayLightAnim(PlayerLightAnimation pla, ULONG ulFlags) {
  // Without animation data the request is dropped, so callers need not check first.
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(pla, ulFlags);
}

// Both mouth setters write to m_soMouth, so the jump calls this first to replace the pitch an
// earlier gasp set.
void CPlayer::SetDefaultMouthPitch() { m_soMouth.Set3DParameters(50.0f, 10.0f, 1.0f, 1.0f); }
void CPlayer::SetRandomMouthPitch(FLOAT fMin, FLOAT fMax) {
  // Blends between the bounds: for 0.9 and 1.1, a draw of 0.5 gives 1.0.
  m_soMouth.Set3DParameters(50.0f, 10.0f, 1.0f, fMin + (fMax - fMin) * FRnd());
}
void CPlayer::SetSpeakMouthPitch() { m_soSpeech.Set3DParameters(50.0f, 10.0f, 2.0f, 1.0f); }
