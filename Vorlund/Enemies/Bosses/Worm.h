#pragma once
// The worm: a chain of members of this one class that crawls over a graph of worm markers. The head is
// placed by the designer on its first marker; triggered, it lays out its body member by member (each
// asks its marker for a free place behind it), and then steps from marker to marker, asking its marker
// for the way on, while every segment steps onto the marker its front neighbour has just left. Every step
// lasts "Speed" seconds, whatever its length, so the chain moves in lock-step. Five times a second every
// member kills a player inside its proximity box. A marker can make itself the head's goal; when the head
// sets off onto it the worm grows by a segment at its tail. With no way on the head fires its death
// target and the whole chain goes. Members talk only through the events below and take no damage.
#include <Vorlund/Common/Global.h>
#include <Vorlund/Enemies/Bosses/WormModelBlock.h>

enum EOnPlayerDeath : INDEX {
  OPD_RESUME = 0,
  OPD_STOP = 1,
};
VL_DECLARE_ENUM(EOnPlayerDeath);

// A member asks its current marker for a place: for a new segment (bSpawn) or for its next step.
class VL_API ERequestDirection : public TEntityEvent<ERequestDirection, EVENTCODE(32104, 0)> {
public:
  BOOL bSpawn = FALSE;
  CEntityPointer penRequester;
};
// The marker's answer: one of its targets, or none.
class VL_API ERecieveDirection : public TEntityEvent<ERecieveDirection, EVENTCODE(32104, 1)> {
public:
  BOOL bSpawn = FALSE;
  CEntityPointer penTarget;
  // The target's ID shows in the engine's record of deliveries (-1 for none).
  INDEX RecordedValue() const override { return penTarget != nullptr ? (INDEX)penTarget->en_ulID : -1; }
};
// A new segment is to lay out this many members behind it, counting the chain's rest as the head does.
class VL_API ESpawnChildren : public TEntityEvent<ESpawnChildren, EVENTCODE(32104, 2)> {
public:
  INDEX iCount = 0;
};
class VL_API EChildrenReady : public TEntityEvent<EChildrenReady, EVENTCODE(32104, 3)> {};
class VL_API EChainDeath : public TEntityEvent<EChainDeath, EVENTCODE(32104, 4)> {};
class VL_API EMoveToMarker : public TEntityEvent<EMoveToMarker, EVENTCODE(32104, 5)> {};
class VL_API EFullStop : public TEntityEvent<EFullStop, EVENTCODE(32104, 6)> {};

class VL_API CWorm : public CMovableModelEntity {
  VL_ENTITY_CLASS(CWorm, CMovableModelEntity, 32104)
  static constexpr SLONG MODEL_AXIS = 0x7D6801;
  static constexpr SLONG TEXTURE_VECTOR = 0x7D6802;

  // No chain is longer: a longer "Initial length" is cut to this, with a warning.
  static constexpr INDEX ctMaxLength = 1000;
  static constexpr INDEX ctMinLength = 2;
  // The head's pulse, and the value its reminder carries.
  static constexpr FLOAT tmPulse = 0.2f;
  static constexpr INDEX iPulseValue = 0;

  // ---- properties, in table order (the saved state)
  VL_WORM_MODEL_MEMBERS;
  CTString m_strName;
  CTString m_strDescription;
  COLOR m_colColor;                // ambient colour for shading
  CEntityPointer m_penDeathTarget; // fired when the head finds no way on
  BOOL m_bSegment;                 // FALSE for the head
  FLOAT m_fSpeed;                  // seconds per step
  CEntityPointer m_penChild;       // the member directly behind; none at the tail
  CEntityPointer m_penMarker;      // the marker the member stands on, or leaves during a step
  CEntityPointer m_penNextMarker;  // the marker of the step under way or about to start
  INDEX m_iInitialLength;          // members asked for, head included
  CEntityPointer m_penHead;        // a segment's head
  INDEX m_iChildrenToSpawn;        // the count a segment received
  CEntityPointer m_penGoalMarker;  // the head's goal, set by the marker that made itself so
  BOOL m_bGrow;                    // on the tail: a segment is due at the middle of its step
  FLOAT m_fParticlesWidth;         // X stretch of the link models
  FLOATaabbox3D m_boxProximity;    // the kill box, in the member's own frame
  EOnPlayerDeath m_eOnPlayerDeath;
  CEntityPointer m_penTrail;       // the link model to the child
  CEntityPointer m_penReminder;    // the head's cyclic reminder

  // ---- the chain; each walk along m_penChild is a loop from this member to the tail
  // Gives each member from this one on as its next marker the current marker of the member in front;
  // this member gets the one given.
  void SetNextMarker(CEntity *penMarker);
  // Whether a member from this one on stands on the marker (current markers only).
  BOOL IsMarkerInChain(CEntity *penMarker);
  // Asked by the markers: a segment asks its head, the head its whole chain.
  BOOL IsMarkerOccupied(CEntity *penMarker);
  // The tail is told to grow.
  void GrowTail();
  // The first player strictly inside the proximity box, after the link model is brought up to date.
  CEntity *FindPlayerInProximity();
  void UpdateTrail();
  // A new member behind this one, at the position, with its head and its two markers.
  void SpawnSegment(const FLOAT3D &vPosition, CEntity *penHead, CEntity *penMarker, CEntity *penNextMarker);

  // ---- what the two loops share
  CWorm *Child();
  void SendToChild(const CEntityEvent &ee);
  void SendRequest(BOOL bSpawn);
  // The pulse: passed on to the child, then the proximity test with the member's stop rule.
  void OnPulse();
  // The head goes with its reminder and its link model.
  void RemoveHead();
  // Stops the member and those behind it for good, in the stopped state given.
  BOOL FullStop(SLONG slStopped);
  // The step's velocity: the way from the current to the next marker in one step.
  void StartStep();
  // A step takes at least one tick, whatever "Speed" says.
  TIME StepTime() const;

  // ---- engine operations
  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }
  FLOAT3D GetClassificationBoxStretch() override { return FLOAT3D(1, 1, 1); }
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override;
  void AdjustMipFactor(FLOAT &fMipFactor) override { fMipFactor = 0; }
  void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) override;
  FLOAT GetMaxTessellationLevel() override { return 0; }
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override {}
  void *GetEntityInfo() override;
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;

  // ---- the state machine
  VL_MAIN();
  // One step of the head: it starts the chain, waits out the step and asks for the next.
  VL_STATE(HeadMoveToMarker, 0x07);
  VL_STATE(HeadStepWait, 0x08);
  VL_STATE(HeadArrive, 0x09);
  // One step of a segment: in its middle the tail grows when it is due.
  VL_STATE(SegmentMoveToMarker, 0x0A);
  VL_STATE(SegmentFirstHalf, 0x0B);
  VL_STATE(SegmentMiddle, 0x0C);
  VL_STATE(SegmentSecondHalf, 0x0D);
  VL_STATE(SegmentArrive, 0x0E);
  VL_STATE(HeadLoop, 0x0F);
  VL_STATE(HeadLoopWait, 0x10);
  VL_STATE(HeadStopped, 0x11);  // takes every event without effect
  VL_STATE(SegmentLoop, 0x12);
  VL_STATE(SegmentLoopWait, 0x13);
  VL_STATE(SegmentStopped, 0x14);
};
