#pragma once
// The space ship of the final fight. It hangs hidden until activated, then flies a closed loop of ship
// markers on a smooth spline (PyramidSpaceShipFlight.cpp), opens its doors when triggered at a stop
// marker and fires its killing beam down at the boss (PyramidSpaceShipBeam.cpp). Deactivated, it fires
// one harmless beam more, closes its doors and flies away along another loop.
#include <Vorlund/Common/Global.h>

// A ship marker's order: fly the loop that starts at this marker.
class VL_API EForcePathMarker : public TEntityEvent<EForcePathMarker, EVENTCODE(609, 0)> {
public:
  CEntityPointer penMarker;
  // The marker's ID shows in the engine's record of deliveries (-1 for none).
  INDEX RecordedValue() const override { return penMarker != nullptr ? (INDEX)penMarker->en_ulID : -1; }
};

// The ship's phase; the editor shows these names.
enum PSSState : INDEX {
  PSS_IDLE = 0,
  PSS_MOVING = 1,
  PSS_REACHED_DESTINATION = 2,
  PSS_KILLING_BEAM_FIREING = 3,
  PSS_KILLING_BEAM_DEACTIVATED = 4,
  PSS_DOORS_CLOSED = 5,
};
VL_DECLARE_ENUM(PSSState);

class CPyramidSpaceShipMarker;

class VL_API CPyramidSpaceShip : public CMovableModelEntity {
  VL_ENTITY_CLASS(CPyramidSpaceShip, CMovableModelEntity, 609)
  static constexpr SLONG MODEL_SHIP = 0x26101;
  static constexpr SLONG MODEL_BODY = 0x26102;
  static constexpr SLONG TEXTURE_BODY = 0x26103;
  static constexpr SLONG MODEL_DOOR = 0x26104;
  static constexpr SLONG TEXTURE_DOOR = 0x26105;
  static constexpr SLONG MODEL_BEAM_MACHINE = 0x26106;
  static constexpr SLONG TEXTURE_BEAM_MACHINE = 0x26107;
  static constexpr SLONG MODEL_BEAM_MACHINE_RIM = 0x26108;
  static constexpr SLONG TEXTURE_BEAM_MACHINE_RIM = 0x26109;
  static constexpr SLONG CLASS_EFFECTOR = 0x2610a;
  static constexpr SLONG MODEL_FILLIN = 0x2610b;
  static constexpr SLONG SOUND_PLATES = 0x26114;
  static constexpr SLONG SOUND_PROBE = 0x26115;
  static constexpr SLONG SOUND_BEAM = 0x26116;
  static constexpr SLONG SOUND_WARMUP = 0x26117;

  // The ship model's attachments, by position.
  static constexpr INDEX ATT_BODY = 0;
  static constexpr INDEX ATT_BEAM_MACHINE = 1;
  static constexpr INDEX ATT_BEAM_MACHINE_RIM = 2;
  static constexpr INDEX ATT_FIRST_DOOR = 3;
  static constexpr INDEX ATT_LAST_DOOR = 10;
  static constexpr INDEX ATT_FILLIN = 11;
  // The ship model's animations, and its doors'.
  static constexpr INDEX ANIM_PROBE_OUT = 1;
  static constexpr INDEX ANIM_PROBE_IN = 2;
  static constexpr INDEX ANIM_PROBE_OUT_AT_ONCE = 3;
  static constexpr INDEX ANIM_DOORS_OPEN = 1;
  static constexpr INDEX ANIM_DOORS_CLOSE = 2;
  static constexpr INDEX ANIM_DOORS_OPEN_AT_ONCE = 3;
  // Its one-shot sounds are positional; the beam's sound loops and is loud.
  static constexpr ULONG FLAGS_ONE_SHOT = SOF_3D;
  static constexpr ULONG FLAGS_BEAM_LOOP = SOF_3D | SOF_LOOP;
  static constexpr FLOAT S3D_FALLOFF = 1000.0f, S3D_HOTSPOT = 250.0f, S3D_PITCH = 1.0f;
  static constexpr FLOAT S3D_VOLUME = 1.0f, S3D_VOLUME_LOUD = 2.0f;
  // The light animations the doors' opening starts on the ship's lights of these names.
  static constexpr char LIGHT_PULSATING[] = "Pulsating";
  static constexpr char LIGHT_MOTORS[] = "Motors";
  static constexpr INDEX LIGHT_ANIM_PULSATING = 3;
  static constexpr INDEX LIGHT_ANIM_MOTORS = 4;

  CTString m_strName;
  FLOAT m_fSpare1;
  CEntityPointer m_penBeamHitTarget;
  CEntityPointer m_penBeamHolder;
  FLOAT m_tmBeamFadeStart;  // -1: no fade
  CEntityPointer m_penHitPlaceFlare;
  FLOAT m_tmBeamStart;  // -1: no beam
  FLOAT m_fRingsSpawned;
  FLOAT m_fSpare2;
  CTString m_strSpare;
  PSSState m_ePSSState;
  FLOAT m_fStretch;
  BOOL m_bStopMoving;
  CEntityPointer m_penTarget;  // the first marker; in flight the one flown to
  CEntityPointer m_penFlyAwayMarker;
  CEntityPointer m_penLastMarker;
  BOOL m_bMoving;
  FLOAT m_fRotation;  // degrees of heading gathered from the markers' rotation speeds
  FLOAT m_fLastRotationSpeed;
  FLOAT m_fRotationSpeed;
  BOOL m_bSpare;
  FLOAT m_tmBeamStep;
  FLOAT m_tmSegmentStart;
  FLOAT m_fSegmentTime;
  FLOAT3D m_vP1, m_vP2, m_vT1, m_vT2;
  FLOATquat3D m_qP1, m_qP2, m_qA, m_qB;
  FLOAT m_fRotSpeed1, m_fRotSpeed2, m_fRotSpeedT1, m_fRotSpeedT2;
  CSoundObject m_soPlates;
  CSoundObject m_soProbe;
  CSoundObject m_soBeam;
  CSoundObject m_soSpare;
  BOOL m_bBeamDeactivated;  // this beam and every later one is harmless
  BOOL m_bImmediate;        // the doors and the beam's charge skip their sounds and waits
  FLOAT m_fWaitAfterAutoBeam;
  BOOL m_bInvisible;
  mutable CTString m_strDescription;

  void Precache() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override;
  BOOL IsTargetable() const override { return TRUE; }
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;
  BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) override;

  // The stretch is squared into the model's size and scales every effector's offset: beyond this a level's
  // value would overflow into infinities and put the beam's effects nowhere.
  static constexpr FLOAT MAX_STRETCH = 100.0f;

  // ---- the model (PyramidSpaceShip.cpp)
  // (200 S², 100 S², 200 S²) for the stretch S.
  FLOAT3D StretchVector() const;
  BOOL HasAttachment(INDEX iAttachment);
  void AddBeamMachine();
  void RemoveBeamMachine();
  void PlayDoors(INDEX iAnim);
  void StartLights();

  // ---- the flight (PyramidSpaceShipFlight.cpp)
  // Sets the target and state 1; flies the loop from the marker when it holds. A path refused ends a
  // flight under way: it never reads a link that is not there.
  void StartPath(CEntity *penMarker);
  void PreMoving() override;
  void DoMoving() override;
  void PostMoving() override;
  // Takes the next segment; FALSE (the flight ended) when a marker of it is missing.
  BOOL AdvanceSegment();
  // The entity as a ship marker that is still there, or none; the marker after one on its loop, or none.
  static CPyramidSpaceShipMarker *LiveMarker(CEntity *pen);
  static CPyramidSpaceShipMarker *NextMarker(CEntity *penMarker);

  // ---- the beam (PyramidSpaceShipBeam.cpp)
  // Where the beam leaves the ship, and where it ends.
  FLOAT3D BeamOrigin() const;
  void BeamTick();
  void SpawnRingFlares();
  void SpawnLightnings();
  void SpawnBigBlueFlare();
  void SpawnHitTargetLightning();
  void SpawnMovingRing();
  void ShowBeamHolder();
  void HideBeamHolder();
  void ShowHitPlaceFlare();
  void HideHitPlaceFlare();
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;

  VL_MAIN();
  VL_STATE(StartUpWait, 0x2e);
  VL_STATE(HideHolders, 0x2f);
  VL_STATE(MainLoop, 0x30);

  // Opens, fires a killing beam and a harmless one, closes and flies away, all without the charge's waits.
  VL_STATE(AutoKillingBeam, 0x01);
  VL_STATE(AutoOpenDoors, 0x02);
  VL_STATE(AutoFirstBeam, 0x03);
  VL_STATE(AutoDeactivate, 0x04);
  VL_STATE(AutoWaitAfterBeam, 0x05);
  VL_STATE(AutoSecondBeam, 0x06);
  VL_STATE(AutoCloseDoors, 0x07);
  VL_STATE(AutoDone, 0x08);

  VL_STATE(OpenDoors, 0x0c);
  VL_STATE(CloseDoors, 0x0d);
  VL_STATE(DoorsClosing, 0x0e);
  VL_STATE(FlyAway, 0x0f);

  // The beam: the probe out, the charge, the beam in half-second steps of ticks, the fade, the retraction.
  VL_STATE(FireKillingBeam, 0x11);
  VL_STATE(ProbeOut, 0x12);
  VL_STATE(Charge, 0x13);
  VL_STATE(WarmUp, 0x14);
  VL_STATE(Lightnings, 0x15);
  VL_STATE(LightningsWait, 0x16);
  VL_STATE(BigBlueFlare, 0x17);
  VL_STATE(FlareWait, 0x18);
  VL_STATE(BeamOn, 0x19);
  VL_STATE(BeamStep, 0x1a);
  VL_STATE(NextBeamTick, 0x1b);
  VL_STATE(BeamTickWait, 0x1c);
  VL_STATE(Fade, 0x1d);
  VL_STATE(NextFadeTick, 0x1e);
  VL_STATE(FadeTickWait, 0x1f);
  VL_STATE(HideBeam, 0x20);
  VL_STATE(BeamGone, 0x21);
  VL_STATE(Retract, 0x22);
  VL_STATE(Retracted, 0x23);
  VL_STATE(BeamOver, 0x24);

  VL_RESERVED_STATES({0x09, 0x0b}, 0x10, {0x25, 0x2d});
};
