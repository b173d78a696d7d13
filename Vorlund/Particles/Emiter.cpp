#include <Vorlund/Particles/Emiter.h>
#include <Vorlund/Particles/EffectCalls.h>
#include <algorithm>

namespace {
constexpr char EMITER_CHUNK[] = "EMT0";
// Where nothing moves its owner, particles fall as under the engine's usual pull.
const FLOAT3D vStillGravity(0, -10, 0);

INDEX WholeSteps(INDEX ct) {
  return (INDEX)(((SQUAD)ct + CEmiter::ALLOCATION_STEP - 1) / CEmiter::ALLOCATION_STEP * CEmiter::ALLOCATION_STEP);
}
}  // namespace

CEmiter::~CEmiter() {
  em_aepParticles.reset();
  em_ctAllocated = 0;
}

CEmiter &CEmiter::operator=(const CEmiter &emSource) {
  // The copy is made before the old storage goes: the source may be this emitter.
  std::unique_ptr<CEmittedParticle[]> aep;
  INDEX ctAllocated = 0, ctUsed = 0;
  if (emSource.em_aepParticles != nullptr) {
    ctAllocated = emSource.em_ctAllocated;
    ctUsed = emSource.em_ctUsed;
    aep = std::make_unique<CEmittedParticle[]>((size_t)ctAllocated + 1);
    std::copy(emSource.em_aepParticles.get(), emSource.em_aepParticles.get() + ctAllocated, aep.get());
  }
  em_iType = emSource.em_iType;
  em_bActive = emSource.em_bActive;
  em_tmStart = emSource.em_tmStart;
  em_tmReserved = emSource.em_tmReserved;
  em_vGravity = emSource.em_vGravity;
  em_colMultiply = emSource.em_colMultiply;
  em_iGradientRow = emSource.em_iGradientRow;
  em_aepParticles = std::move(aep);
  em_ctAllocated = ctAllocated;
  em_ctUsed = ctUsed;
  return *this;
}

void CEmiter::Initialize(CEntity *pen) {
  em_vGravity = GetGravity(pen);
  em_bActive = TRUE;
  em_tmStart = (FLOAT)_pTimer->CurrentTick();
  em_iGradientRow = 0;
}

FLOAT3D CEmiter::GetGravity(CEntity *pen) {
  const auto *pmen = dynamic_cast<const CMovableEntity *>(pen);
  if (pmen == nullptr || !(pmen->GetPhysicsFlags() & EPF_MOVABLE)) return vStillGravity;
  return pmen->en_vGravityDir * pmen->en_fGravityA;
}

void CEmiter::Reserve(INDEX ct) {
  if (ct <= em_ctAllocated) return;
  const INDEX ctNew = WholeSteps(ct);
  auto aep = std::make_unique<CEmittedParticle[]>((size_t)ctNew);
  std::copy(em_aepParticles.get(), em_aepParticles.get() + em_ctUsed, aep.get());
  em_aepParticles = std::move(aep);
  em_ctAllocated = ctNew;
}

void CEmiter::AddParticle(const FLOAT3D &vPos, const FLOAT3D &vSpeed, FLOAT fRot, FLOAT fRotSpeed, FLOAT tmBirth,
                          FLOAT fLife, FLOAT fStretch, COLOR colColor) {
  Reserve(em_ctUsed + 1);
  CEmittedParticle &ep = em_aepParticles[em_ctUsed++];
  ep.ep_vLastPos = ep.ep_vPos = vPos;
  ep.ep_fLastRot = ep.ep_fRot = fRot;
  ep.ep_fRotSpeed = fRotSpeed;
  ep.ep_vSpeed = vSpeed;
  ep.ep_colLast = ep.ep_col = colColor;
  ep.ep_tmBirth = tmBirth;
  ep.ep_tmLife = fLife;
  ep.ep_fSize = fStretch;
}

void CEmiter::AnimateParticles() {
  const FLOAT tmNow = (FLOAT)_pTimer->CurrentTick();
  const FLOAT q = (FLOAT)CTimer::TickQuantum;
  const FLOAT3D vSpeedUp = em_vGravity * q;
  CEmittedParticle *aep = em_aepParticles.get();
  INDEX ct = em_ctUsed;
  for (INDEX i = 0; i < ct;) {
    CEmittedParticle &ep = aep[i];
    if (ep.ep_tmBirth < 0) {
      i++;
      continue;
    }
    // The last one takes the dead one's place and is looked at in its turn, so it is stepped once too.
    // One whose end is now lives through this step.
    if (ep.ep_tmBirth + ep.ep_tmLife < tmNow) {
      ep = aep[--ct];
      continue;
    }
    ep.ep_vLastPos = ep.ep_vPos;
    ep.ep_vSpeed += vSpeedUp;
    ep.ep_vPos += ep.ep_vSpeed * q;
    ep.ep_fLastRot = ep.ep_fRot;
    ep.ep_fRot += ep.ep_fRotSpeed * q;
    ep.ep_colLast = ep.ep_col;
    i++;
  }
  em_ctUsed = ct;
}

void CEmiter::RenderParticles() {
  switch (em_iType) {
    case ET_AIR_ELEMENTAL: Particles_AirElementalBlow(*this); break;
    case ET_SUMMONER_STAFF: Particles_SummonerStaff(*this); break;
    case ET_FIREWORKS01: Particles_Fireworks01(*this); break;
    default: break;
  }
}

void CEmiter::Write_t(CTStream &strm) const {
  if (!em_bActive) return;
  strm.WriteID_t(EMITER_CHUNK);
  strm << em_ctUsed << em_iType << em_tmStart << em_tmReserved << em_vGravity(1) << em_vGravity(2) << em_vGravity(3)
       << em_colMultiply << em_iGradientRow;
  // The records lie one after another as the chunk holds them: one block for all.
  if (em_ctUsed > 0) strm.WriteRawChunk_t(em_aepParticles.get(), (size_t)em_ctUsed * CEmittedParticle::RECORD_BYTES);
}

// Read into locals and taken over only once the whole chunk is read: a chunk that fails leaves the emitter
// as it was. The count is bounded by what the stream still holds before anything is made for it.
void CEmiter::Read_t(CTStream &strm) {
  // A stream that ends here holds no chunk either.
  if (strm.GetPos_t() + 4 > strm.GetStreamSize() || !(strm.PeekID_t() == CChunkID(EMITER_CHUNK))) return;
  strm.ExpectID_t(EMITER_CHUNK);
  INDEX ctParticles, iType, iGradientRow;
  FLOAT tmStart, tmReserved;
  FLOAT3D vGravity;
  COLOR colMultiply;
  strm.ReadValues_t(ctParticles, iType, tmStart, tmReserved, vGravity(1), vGravity(2), vGravity(3), colMultiply,
                    iGradientRow);
  if (ctParticles < 0) strm.Throw_t("chunk '%s': %d particles", EMITER_CHUNK, (int)ctParticles);
  const size_t ctLeft = strm.GetStreamSize() - std::min(strm.GetPos_t(), strm.GetStreamSize());
  if ((size_t)ctParticles > ctLeft / CEmittedParticle::RECORD_BYTES) {
    strm.Throw_t("chunk '%s': %d particles cannot fit in the %zu bytes left", EMITER_CHUNK, (int)ctParticles, ctLeft);
  }
  std::unique_ptr<CEmittedParticle[]> aep;
  INDEX ctAllocated = em_ctAllocated;
  if (ctParticles > 0) {
    ctAllocated = std::max(ctAllocated, WholeSteps(ctParticles));
    aep = std::make_unique<CEmittedParticle[]>((size_t)ctAllocated);
    strm.ReadRawChunk_t(aep.get(), (size_t)ctParticles * CEmittedParticle::RECORD_BYTES);
  }

  em_bActive = TRUE;
  em_iType = iType;
  em_tmStart = tmStart;
  em_tmReserved = tmReserved;
  em_vGravity = vGravity;
  em_colMultiply = colMultiply;
  em_iGradientRow = iGradientRow;
  if (aep != nullptr) {
    em_aepParticles = std::move(aep);
    em_ctAllocated = ctAllocated;
  }
  em_ctUsed = ctParticles;
}
