#pragma once
// Fireworks a level places and points triggers at, seen in the editor only. Each trigger whizzes and then
// bursts into 128 glowing particles from a random point near it, which fly out in all directions, slow
// down and fall. The particles live in an emitter of the fireworks type, stepped and drawn from the
// particle hook and saved with the entity in the emitter's chunk.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Particles/Emiter.h>

class VL_API CFireworks : public CRationalEntity {
  VL_ENTITY_CLASS(CFireworks, CRationalEntity, 616)
  enum : SLONG {
    MODEL_AXIS = (616 << 8) + 0x01,
    TEXTURE_VECTOR = (616 << 8) + 0x02,
    SOUND_WHIZZ = (616 << 8) + 0x03,
    SOUND_FIRECRACKERS = (616 << 8) + 0x04,
  };

  FLOAT m_fRndRadius;        // edge of the cube around it where a burst's centre is chosen
  CSoundObject m_soLaunch;
  CSoundObject m_soBurst;
  FLOAT m_tmBurst;           // the latest burst
  CTString m_strName;
  FLOAT m_tmLastAnimation;   // the tick the emitter was last stepped at
  CEmiter m_emEmiter;        // no property: saved in its own chunk after the entity's

  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  void RenderParticles() override;
  void Burst();

  VL_MAIN();
  VL_STATE(WaitFirstTick, 0x02);
  VL_STATE(WaitForTriggers, 0x03);  // each trigger calls Launch
  VL_STATE(Launch, 0x00);
  VL_STATE(WaitWhizz, 0x01);
};
