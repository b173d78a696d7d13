#pragma once
// A waypoint of the worm's marker graph, linked to up to four others by its targets (the links are
// directed). A worm member standing on it asks it for a place: for a new segment it answers with its
// first target no member of that worm stands on, for the head's next step with the free target nearest
// to a player drawn at random, or to the worm's goal when the worm has one. Started, it can make itself
// the goal of the worm in "Worm" and shows its own look until the head sets off onto it and stops it.
#include <Vorlund/Enemies/Bosses/Worm.h>

class VL_API CWormMarker : public CRationalEntity {
  VL_ENTITY_CLASS(CWormMarker, CRationalEntity, 32105)
  static constexpr SLONG MODEL_MARKER = 0x7D6901;
  static constexpr SLONG TEXTURE_MARKER = 0x7D6902;
  static constexpr INDEX ctTargets = 4;
  // Seen in the editor at a quarter of the model's size.
  static constexpr FLOAT fEditorStretch = 0.25f;
  static constexpr TIME tmStartWait = 0.1f;

  // ---- properties, in table order (the saved state)
  CTString m_strName;
  CEntityPointer m_penTarget0;
  CEntityPointer m_penTarget1;
  CEntityPointer m_penTarget2;
  CEntityPointer m_penTarget3;
  CEntityPointer m_penWorm;  // the head whose goal this marker can become
  VL_WORM_MODEL_MEMBERS;

  // The targets in their order, Target 0 first.
  CEntity *Target(INDEX i) const;
  // The worm the requester belongs to, when it is one.
  static CWorm *WormOf(CEntity *pen);
  // Set, and not under a member of the requester's worm.
  BOOL IsFree(CEntity *penTarget, CEntity *penRequester) const;
  // What a movement answer steers to: the worm's goal, else a player drawn at random; FALSE when there
  // is neither.
  BOOL ReferencePoint(CEntity *penRequester, FLOAT3D &vReference);
  CEntity *FirstFreeTarget(CEntity *penRequester) const;
  CEntity *NearestFreeTarget(CEntity *penRequester, const FLOAT3D &vReference) const;
  void Answer(CEntity *penRequester, BOOL bSpawn, CEntity *penTarget);
  void AnswerSpawnRequest(CEntity *penRequester);
  void AnswerMoveRequest(CEntity *penRequester);
  // EStart: this marker becomes the worm's goal, when it may.
  void BecomeGoal();

  SLONG GetUsedMemory() override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL MovesByTargetedRoute(CTString &strTargetProperty) const override;
  BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const override;

  VL_MAIN();
  VL_STATE(StartWait, 0x00);
  VL_STATE(Wait, 0x01);
  VL_STATE(WaitHandler, 0x02);
  VL_STATE(AfterWait, 0x03);  // never reached: no handler ends the wait
};
