#pragma once
// A spent shell thrown out of a weapon: it flies and bounces under the engine's physics for a moment and
// is gone. Two kinds, by its initialising event: a single-shotgun shell and a minigun shell.
#include <Vorlund/Common/Global.h>

enum WeaponEffectType : INDEX {
  WET_SHOTGUNSHELL = 0,
  WET_MACHINEGUNSHELL = 1,
};
VL_DECLARE_ENUM(WeaponEffectType);

class VL_API EWeaponEffectInit : public TEntityEvent<EWeaponEffectInit, EVENTCODE(405, 0)> {
public:
  CEntityPointer penOwner;
  WeaponEffectType EwetEffect = WET_SHOTGUNSHELL;
};

// Precaches both shells' models and textures; the player animator's precache runs it every time.
VL_API void PrecacheWeaponEffects();

class VL_API CPlayerWeaponsEffects : public CMovableEntity {
  VL_ENTITY_CLASS(CPlayerWeaponsEffects, CMovableEntity, 405)
  static constexpr SLONG MODEL_SG_SHELL = 0x19501;
  static constexpr SLONG TEXTURE_SG_SHELL = 0x19502;
  static constexpr SLONG MODEL_MG_SHELL = 0x19503;
  static constexpr SLONG TEXTURE_MG_SHELL = 0x19504;

  CEntityPointer m_penOwner;
  WeaponEffectType m_EwetEffect;
  CEntityPointer m_penPrediction;

  CEntity *GetPredictionPair() override { return m_penPrediction.ep_pen; }
  // The new pair is counted before the old one is dropped.
  void SetPredictionPair(CEntity *penPair) override { m_penPrediction = penPair; }

  // Throws the shell of a kind and waits its life out in the step given; both kinds share it.
  BOOL EjectShell(WeaponEffectType wet, SLONG slWait);

  // The list follows the order the states run in; the table gives them in the order of their IDs.
  VL_MAIN();
  VL_STATE(CallShotgunShell, 0x07);   // a shotgun shell: its procedure, until it returns EEnd
  VL_STATE(AfterShotgunShell, 0x08);
  VL_STATE(TestMinigunShell, 0x0e);
  VL_STATE(CallMinigunShell, 0x09);
  VL_STATE(AfterMinigunShell, 0x0a);
  VL_STATE(NeitherShell, 0x0c);       // any other kind shows nothing
  VL_STATE(ShellTestsJoined, 0x0b);
  VL_STATE(DestroyShell, 0x0d);
  // The two shells' procedures: launch, wait out the life, return EEnd.
  VL_STATE(EjectShotgunShell, 0x01);
  VL_STATE(WaitShotgunShell, 0x02);
  VL_STATE(ShotgunShellDone, 0x03);
  VL_STATE(EjectMinigunShell, 0x04);
  VL_STATE(WaitMinigunShell, 0x05);
  VL_STATE(MinigunShellDone, 0x06);
};
