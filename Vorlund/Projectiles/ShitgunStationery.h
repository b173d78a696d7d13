#pragma once
// An invisible launcher that lobs turds at its target (player 0, or "Target") while started, at a
// randomised rate and spread, with no more than "Max shit" alive at once. An owner (the enemy that
// carries it) drives it with EStart and EStop, and EEnvironmentStop removes it once its turds are gone.
#include <Vorlund/Common/Global.h>

class VL_API CShitgunStationery : public CRationalEntity {
  VL_ENTITY_CLASS(CShitgunStationery, CRationalEntity, 2027)
  static constexpr SLONG MODEL_GUN = 0x7EB01;
  static constexpr SLONG TEXTURE_GUN = 0x7EB02;
  static constexpr SLONG CLASS_TURD = 0x7EB03;

  CTString m_strName;
  mutable CTString m_strDescription;
  CEntityPointer m_penTarget;
  FLOAT m_fFireRate;
  FLOAT m_fFireAngle;
  FLOAT m_fFireRateRandomizer;
  FLOAT m_fTurdSizeRandomizer;
  BOOL m_bTargetToPlayer;
  CTFileName m_fnmSound;
  FLOAT m_fSoundFallOff;
  FLOAT m_fSoundHotSpot;
  FLOAT m_fSoundVolume;
  CSoundObject m_soSound;
  FLOAT m_fRandomSpread;
  INDEX m_iMaxTurds;
  INDEX m_iLiveTurds;  // kept by the turds themselves
  CEntityPointer m_penOwner;
  FLOAT m_fTurdSize;
  BOOL m_bWaitingForTurds;
  BOOL m_bDirect;
  FLOAT m_fAutoStopTime;
  FLOAT m_tmFireStart;

  // Turds of a loaded game no longer count: they hold no reference to their launcher.
  void Read_t(CTStream *istr) override;
  void Precache() override;
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  CEntity *GetTarget() const override { return m_penTarget; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0; }
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;

  void FireTurd();

  VL_MAIN();
  VL_STATE(RunLauncher, 0x0d);
  VL_STATE(Finish, 0x0e);
  VL_STATE(Waiting, 0x05);
  VL_STATE(WaitForStart, 0x06);
  VL_STATE(WaitingEnd, 0x07);
  VL_STATE(Firing, 0x00);
  VL_STATE(FiringLoop, 0x03);
  VL_STATE(WaitFiringPeriod, 0x01);
  VL_STATE(NextPeriod, 0x02);
  VL_STATE(FiringEnd, 0x04);
  VL_STATE(WaitForTurdsAndDie, 0x08);
  VL_STATE(TurdsLoop, 0x0b);
  VL_STATE(WaitTurdsCheck, 0x09);
  VL_STATE(NextTurdsCheck, 0x0a);
  VL_STATE(TurdsGone, 0x0c);
};
