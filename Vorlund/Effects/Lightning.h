#pragma once
// A bolt a level strikes from the lightning to its marker: each trigger flashes the sky through the world
// settings controller, plays a light's animation, and thunders with one of three sounds. With a sound
// delay the crack of the first thunder comes that long after the flash; without one the thunder starts
// first and the bolt strikes at the crack. The bolt is drawn for a second and a half after the flash.
// The storm controller triggers its lightnings at random.
#include <Vorlund/Common/Global.h>

class VL_API CLightning : public CMovableModelEntity {
  VL_ENTITY_CLASS(CLightning, CMovableModelEntity, 607)
  static constexpr SLONG MODEL_TELEPORT = 0x25F01;
  static constexpr SLONG TEXTURE_BOUNDING_BOX = 0x25F02;
  static constexpr SLONG SOUND_THUNDER1 = 0x25F03;
  static constexpr SLONG SOUND_THUNDER2 = 0x25F04;
  static constexpr SLONG SOUND_THUNDER3 = 0x25F05;
  // Seconds after the flash that the bolt is drawn, exclusive at both ends.
  static constexpr FLOAT BOLT_TIME = 1.5f;

  CEntityPointer m_penTarget;
  CEntityPointer m_penWSC;
  CTString m_strName;
  FLOAT m_tmStrike;   // the latest flash; -1 before the first
  CSoundObject m_soThunder;
  BOOL m_bBackground;
  CEntityPointer m_penLight;
  INDEX m_iLightAnim;
  INDEX m_iThunder;   // the row of the thunder table the current strike plays
  FLOAT m_fLightningPower;
  FLOAT m_fSoundDelay;  // 0: the thunder starts first

  // A row of the thunder table: its sound and how far into it the crack lies.
  struct Thunder {
    SLONG th_idSound;
    FLOAT th_tmFlashDelay;
  };
  static const Thunder &ThunderOf(INDEX iThunder);

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  CAnimData *GetAnimData(SLONG slPropertyOffset) override;
  void RenderParticles() override;
  // The thunder's volume is not saved with its sound object.
  void Read_t(CTStream *istr) override;

  void SetThunderVolume();
  void PlayThunder();

  VL_MAIN();
  VL_STATE(WaitSetUp, 0x01);
  VL_STATE(WaitForTriggers, 0x02);
  VL_STATE(Strike, 0x03);
  VL_STATE(WaitFlash, 0x04);
  VL_STATE(Flash, 0x05);
  VL_STATE(WaitSoundDelay, 0x06);
  VL_STATE(WaitThunderEnd, 0x07);
};
