// The one way every shaking class writes the world settings controller's shake: each value the source
// gives lands in its own field (a marker whose every shake value differs, so that no two fields can be
// crossed unseen), centred on the source.
#include "Harness.h"
#include "WorldSettingsHarness.h"
#include <Vorlund/Effects/EffectMarker.h>

namespace {

const FLOAT3D MARKER_AT(7, 1, -3);

class ScreenShakeTest : public EngineTest {
protected:
  CEffectMarker *ShakeMarker() {
    return CreateStarted<CEffectMarker>("Classes\\EffectMarker.ecl", CPlacement3D(MARKER_AT, ANGLE3D(0, 0, 0)),
                                        [](CEffectMarker &m) {
                                          m.m_emtType = EMT_SHAKE;
                                          m.m_fShakeFalloff = 111;
                                          m.m_fShakeFade = 2.25f;
                                          m.m_fShakeIntensityY = 0.3f;
                                          m.m_fShakeFrequencyY = 4.5f;
                                          m.m_fShakeIntensityB = 1.75f;
                                          m.m_fShakeFrequencyB = 6.5f;
                                          m.m_fShakeIntensityZ = 0.6f;
                                          m.m_fShakeFrequencyZ = 8.5f;
                                        });
  }
};

TEST_F(ScreenShakeTest, EveryValueOfTheSourceLandsInItsOwnFieldCentredOnTheSource) {
  CWorldSettingsController *pwsc = StartWorldSettings(*m_pwo);
  ASSERT_NE(pwsc, nullptr);
  pwsc->m_bShakeGrows = TRUE;
  CEffectMarker *pem = ShakeMarker();
  ASSERT_NE(pem, nullptr);
  m_pwo->RunTicks(10);
  pem->SendEvent(ETrigger());
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  m_pwo->RunTicks(1);
  EXPECT_EQ(pwsc->m_tmShakeBegin, tmNow);
  EXPECT_EQ(pwsc->m_vShakeCentre, MARKER_AT);
  EXPECT_EQ(pwsc->m_fShakeRange, 111.0f);
  EXPECT_EQ(pwsc->m_fShakeDecay, 2.25f);
  EXPECT_EQ(pwsc->m_fShakeAmplitudeY, 0.3f);
  EXPECT_EQ(pwsc->m_fShakeRateY, 4.5f);
  EXPECT_EQ(pwsc->m_fShakeAmplitudeB, 1.75f);
  EXPECT_EQ(pwsc->m_fShakeRateB, 6.5f);
  EXPECT_EQ(pwsc->m_fShakeAmplitudeZ, 0.6f);
  EXPECT_EQ(pwsc->m_fShakeRateZ, 8.5f);
  EXPECT_FALSE(pwsc->m_bShakeGrows) << "a marker's shake dies away";
}

}  // namespace
