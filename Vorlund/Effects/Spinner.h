#pragma once
// The grabbing spinner: an invisible entity that a twister makes the child of what it grabs. Every tick
// it lifts that entity along a slanted direction and, unless it holds a player, forces it to spin; when
// its time is up it stops the spin and goes. A player is only lifted, then left alone for a rest before
// the spinner goes. It goes at once when what it would hold is gone or does not move, or its twister is
// gone.
#include <Vorlund/Common/Global.h>

class VL_API ESpinnerInit : public TEntityEvent<ESpinnerInit, EVENTCODE(348, 0)> {
public:
  CEntityPointer penSpun;     // must be movable
  CEntityPointer penTwister;  // its up axis gives the lift's direction
  FLOAT3D vRotationAngle = FLOAT3D(0, 1, 0);  // forced on the spun entity, degrees per second
  FLOAT tmSpinTime = 0;       // the whole seizure; of a player, lift and rest together
  FLOAT fUpSpeed = 0;         // the lift added to the spun entity's velocity each tick
  BOOL bImpulse = FALSE;      // the player mode: no forced spin, a rest after the lift
  FLOAT tmImpulseDuration = 0;  // the lift's time in the player mode
};

class VL_API CSpinner : public CRationalEntity {
  VL_ENTITY_CLASS(CSpinner, CRationalEntity, 348)
  CEntityPointer m_penSpun;
  FLOAT3D m_vRotationAngle;
  FLOAT3D m_vLiftStep;       // in world axes
  FLOAT m_tmEnd;             // of the seizure, or of the lift in the player mode
  FLOAT3D m_vLastVelocity;   // the velocity the spinner last left on the spun entity
  BOOL m_bImpulse;
  FLOAT m_tmRest;            // after the lift, in the player mode
  FLOAT m_tmStart;
  FLOAT3D m_vForwardPush;    // (0, 0, the spun entity's speed when seized)

  // The spun entity while it is there to be moved; none once it is gone.
  CMovableEntity *Spun() const;
  // One tick of the seizure: the lift, or the push where nothing changed the velocity left on it.
  void SeizeTick(CMovableEntity &enSpun);

  VL_MAIN();
  VL_STATE(Seize, 3);       // one tick of the seizure
  VL_STATE(WaitTick, 1);
  VL_STATE(NextTick, 2);
  VL_STATE(EndSeizure, 4);  // stops the spin; of a player the translation too, and starts the rest
  VL_STATE(WaitRest, 5);
  VL_STATE(AfterRest, 6);
  VL_STATE(Finish, 7);
};
