#pragma once
// What every enemy of the roster shares: the set-up of its body and numbers in Main, the waits of its
// attacks, the tail that ends most attacks, the death animation chosen by where the hits came from, and
// the rule that its own kind does not hurt it. A class gives its values as a table and keeps only what
// truly differs as code.
#include <Vorlund/Enemies/Framework/EnemyBase.h>

namespace vl::roster {

// A value drawn once at set-up: base + spread x FRnd().
struct Drawn {
  FLOAT fBase;
  FLOAT fSpread;
};

// The six speeds, drawn in this order.
struct Speeds {
  Drawn walk, walkRotate, attackRun, attackRotate, closeRun, closeRotate;
};

// Distances (m) and fire times (s).
struct Ranges {
  FLOAT fAttackDistance, fCloseDistance, fStopDistance, fAttackFireTime, fCloseFireTime, fIgnoreRange;
};

// An attachment of the body: the position on the model, its model and texture components.
struct Attachment {
  INDEX iPosition;
  SLONG slModel;
  SLONG slTexture;
};

// Animation play flags of the roster: the looping form of the standing, walking and running animations.
constexpr ULONG AOF_LOOPING_FORM = AOF_LOOPING | AOF_NORESTART;
static_assert(AOF_LOOPING_FORM == 6 && AOF_ONCE == 0 && AOF_LOOPING == 2);
// Sound flags: positional once, positional looping.
constexpr ULONG SOF_ONCE_3D = SOF_3D;
constexpr ULONG SOF_LOOP_3D = SOF_3D | SOF_LOOP;
static_assert(SOF_ONCE_3D == 2 && SOF_LOOP_3D == 3);
// The words of a living roster enemy.
static_assert(EPF_WALKER == 0x40000207 && EPF_WALKER_BREATHING == 0x40000287 && ECF_MODEL == 0x37C02 && ENF_ALIVE == 0x8);

// Steps 1 to 3 of the standard Main: a model entity that walks and collides as a body, alive, with its
// health as its maximum. SetLivingBody is the same for an entity already made a model of another kind.
void InitBody(CEnemyBase &en, ULONG ulPhysicsFlags, FLOAT fHealth);
void SetLivingBody(CEnemyBase &en, ULONG ulPhysicsFlags, FLOAT fHealth);
// The speeds drawn in their order, and the distances and times.
void SetSpeeds(CEnemyBase &en, const Speeds &sp);
void SetRanges(CEnemyBase &en, const Ranges &rg);
void AddAttachments(CEnemyBase &en, std::initializer_list<Attachment> aat);
// The model (with its attachments) stretched by a factor on all three axes.
void StretchBody(CEnemyBase &en, FLOAT fStretch);
// The last step of Main: the framework's main loop as the base class's own state.
void EnterMainLoop(CEnemyBase &en);

// Whether a hit comes from an entity of the enemy's own class (its projectiles carry it as launcher).
BOOL IsHitOfOwnClass(CEnemyBase &en, CEntity *penInflictor);

// The heading direction dotted with the damage of the recent hits: below 0 the hits came from the front.
FLOAT DamageAlongHeading(CEnemyBase &en);
// The four death animations by side and strength.
struct DeathAnims {
  INDEX iFrontStrong, iFrontWeak, iBackStrong, iBackWeak;
};
// Hits of 10 or more (the damage vector's part along the heading) count as strong.
INDEX ChooseDeathAnim(CEnemyBase &en, const DeathAnims &da);

// A timed wait of an attack: the begin event is taken, the timer goes on to the next step, and every
// other event goes to the procedure that called the attack.
BOOL WaitStep(CRationalEntity &en, const CEntityEvent &ee, SLONG stNext);
// Starts such a wait.
BOOL StartWait(CRationalEntity &en, FLOAT tmWait, SLONG stWait);
// Calls an attack's own procedure on the begin event and goes on when it returns EEnd.
BOOL CallForEnd(CRationalEntity &en, const CEntityEvent &ee, SLONG stProcedure, SLONG stNext);
// The same for a framework procedure, which returns EReturn (locking on).
BOOL CallForReturn(CRationalEntity &en, const CEntityEvent &ee, SLONG stProcedure, SLONG stNext);

// The attack tail up to its wait: stop, perhaps take a nearer player, the fighting stance; the wait it
// then makes.
FLOAT BeginAttackTail(CEnemyBase &en);

}  // namespace vl::roster
