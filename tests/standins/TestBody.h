#pragma once
// The body the test enemies start with: a walking, colliding model of a component of theirs, alive.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

inline void StartTestBody(CEnemyBase &en, SLONG idModel, FLOAT fHealth) {
  en.InitAsModel();
  en.SetPhysicsFlags(EPF_WALKER);
  en.SetCollisionFlags(ECF_MODEL);
  en.SetFlags(en.GetFlags() | ENF_ALIVE);
  en.SetModel(idModel);
  en.SetHealth(fHealth);
}
