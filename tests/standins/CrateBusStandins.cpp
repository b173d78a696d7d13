// What a crate bus throws and sets off, as witnesses that print where they were made and what they were
// told, and stay where they were made: a head's debris and a passenger's explosion.
#include <Vorlund/Common/SpawnEvents.h>

// Two witness classes work alike: Main takes the spawn event the entity was started with, makes
// the entity void and prints its placement and the event's fields as one console line. Neither has
// properties or further states, so that line is the only record of the event. Vector and angle
// components are read with indices from 1 to 3.
class VL_API CBusDebrisWitness : public CMovableModelEntity {
  VL_ENTITY_CLASS(CBusDebrisWitness, CMovableModelEntity, 9870)
  VL_MAIN();
};
VL_NO_PROPERTIES(CBusDebrisWitness)
VL_NO_COMPONENTS(CBusDebrisWitness)
VL_STATES(CBusDebrisWitness, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBusDebrisWitness, "Bus Debris Witness", "")

BOOL CBusDebrisWitness::Main(const CEntityEvent &__eeInput) {
  // Whoever creates this witness must start it with an ESpawnDebris, since all fields printed
  // below are read through this reference.
  const ESpawnDebris &e = vl::InitEvent<ESpawnDebris>(__eeInput);
  InitAsVoid();
  // The base class is movable, so the physics flags are cleared to keep the debris where it was
  // spawned.
  SetPhysicsFlags(0);
  const CPlacement3D &pl = GetPlacement();
  // Pointers are printed as 0 or 1 for unset or set, which keeps addresses out of the output. The
  // reflection, specular and bump textures share one number: "others 1" means at least one of them
  // was given.
  CPrintF("bus debris %u at %g %g %g angles %g %g %g body %d model %d texture %d others %d anim %d size %g trail %d "
          "stain %d colour %08x shading %d immaterial %d stain size %g stretch %g %g %g papa %d\n",
          en_ulID, (double)pl.pl_PositionVector(1), (double)pl.pl_PositionVector(2), (double)pl.pl_PositionVector(3),
          (double)pl.pl_OrientationAngle(1), (double)pl.pl_OrientationAngle(2), (double)pl.pl_OrientationAngle(3),
          (int)e.Eeibt, e.pmd != nullptr, e.ptd != nullptr,
          e.ptdRefl != nullptr || e.ptdSpec != nullptr || e.ptdBump != nullptr, (int)e.iModelAnim, (double)e.fSize,
          (int)e.dptParticles, (int)e.betStain, (unsigned)e.colDebris, (int)e.bCustomShading, (int)e.bImmaterialASAP,
          (double)e.fDustStretch, (double)e.vStretch(1), (double)e.vStretch(2), (double)e.vStretch(3),
          e.penFallFXPapa != nullptr);
  return TRUE;
}

class VL_API CBusEffectWitness : public CRationalEntity {
  VL_ENTITY_CLASS(CBusEffectWitness, CRationalEntity, 9871)
  VL_MAIN();
};
VL_NO_PROPERTIES(CBusEffectWitness)
VL_NO_COMPONENTS(CBusEffectWitness)
VL_STATES(CBusEffectWitness, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CBusEffectWitness, "Bus Effect Witness", "")

BOOL CBusEffectWitness::Main(const CEntityEvent &__eeInput) {
  // The start event has to be an ESpawnEffect here; the base is not a movable class, so no physics
  // flags need clearing.
  const ESpawnEffect &e = vl::InitEvent<ESpawnEffect>(__eeInput);
  InitAsVoid();
  const CPlacement3D &pl = GetPlacement();
  // Unlike the debris line, this one leaves out the entity ID.
  CPrintF("bus effect %d at %g %g %g angles %g %g %g stretch %g %g %g colour %08x normal %g %g %g direction %g %g %g\n",
          (int)e.betType, (double)pl.pl_PositionVector(1), (double)pl.pl_PositionVector(2),
          (double)pl.pl_PositionVector(3), (double)pl.pl_OrientationAngle(1), (double)pl.pl_OrientationAngle(2),
          (double)pl.pl_OrientationAngle(3), (double)e.vStretch(1), (double)e.vStretch(2), (double)e.vStretch(3),
          (unsigned)e.colMuliplier, (double)e.vNormal(1), (double)e.vNormal(2), (double)e.vNormal(3),
          (double)e.vDirection(1), (double)e.vDirection(2), (double)e.vDirection(3));
  return TRUE;
}
