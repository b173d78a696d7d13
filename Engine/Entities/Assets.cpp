/*
 * Holds the playback, setup and stream code of what an entity shows and sounds: animations,
 * textures, models with attachments, sounds, skeletal instances and light sources. Nothing is
 * advanced from frame to frame: objects keep start times, and each query works out the frame or
 * the end from the current tick. Data is fetched by file name from the asset registry, and streams
 * carry the name, so a load fetches it again. Each reader fills a new object and hands it over as
 * its last step, so a throw midway leaves the target as it was. Changes of model data or stretch
 * are reported to the owner through Changed.
 */
#include <Engine/Entities/Assets.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/Entity.h>
#include <Engine/World/Timer.h>
#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <immintrin.h>
#endif

namespace {

// Times within this of each other count as equal, as for timers.
constexpr TIME tmEpsilon = 1e-4;

TIME Now() { return _pTimer->CurrentTick(); }

void WriteVector(CTStream &strm, const FLOAT3D &v) { strm << v(1) << v(2) << v(3); }
void WriteVector(CStreamRun &strm, const FLOAT3D &v) { strm << v(1) << v(2) << v(3); }
void ReadVector(CTStream &strm, FLOAT3D &v) { strm.ReadValues_t(v(1), v(2), v(3)); }

// Data of a file named in a stream: a name the registry cannot serve makes the stream bad.
template <class T> T *ObtainFromStream_t(CTStream &strm, const CTFileName &fnm, T *(CAssetRegistry::*pObtain)(const CTFileName &)) {
  // An empty name is a valid state, an object without data, and is not looked up.
  if (fnm.IsEmpty()) return nullptr;
  try {
    return (_pAssets->*pObtain)(fnm);
  } catch (const CEngineError &err) {
    // The registry's error is passed on as an error of the stream, so a reader's caller meets one
    // kind of failure for bad bytes and for missing assets.
    strm.Throw_t("%s", err.what());
  }
}

// The animation an object shows at a time: the current one once it has started, before that the last.
struct Shown {
  INDEX s_iAnim;
  ULONG s_ulFlags;
  TIME s_tmStart;
};
Shown ShownAt(const CAnimObject &ao, TIME tm) {
  // A smooth change in PlayAnim puts the start in the future. With a start of 10.05, a query at
  // 10.00 still gets the last animation and its flags, and one at 10.05 gets the new one.
  if (tm + tmEpsilon >= ao.ao_tmAnimStart) return {ao.ao_iCurrentAnim, ao.ao_ulFlags, ao.ao_tmAnimStart};
  return {ao.ao_iLastAnim, ao.ao_ulLastFlags, ao.ao_tmLastAnimStart};
}

// Where in its frames an animation stands after tmPassed seconds: frames counted from 0, a once
// animation held on its last frame.
DOUBLE SecondsPerFrame(const CAnimInfo &ai) {
  // Ten frames in 0.5 s give 0.05 s each. Without frames the whole length counts as one, which
  // avoids a division by zero.
  return ai.ai_ctFrames > 0 ? (DOUBLE)ai.ai_fLength / ai.ai_ctFrames : (DOUBLE)ai.ai_fLength;
}

DOUBLE FramePosition(const CAnimInfo &ai, ULONG ulFlags, TIME tmPassed) {
  if (tmPassed < 0) tmPassed = 0;
  DOUBLE spf = SecondsPerFrame(ai);
  // Written as a negated test so that not a number ends here too, as do zero and negative lengths;
  // all stay on frame 0.
  if (!(spf > 0)) return 0;
  // A hair added so that a time exactly on a frame shows that frame despite rounding.
  DOUBLE pos = tmPassed / spf + 1e-6;
  DOUBLE ct = (DOUBLE)ai.ai_ctFrames;
  // With ten frames of 0.05 s, 0.62 s is position 12.4: looping wraps it to 2.4, while a once
  // animation stops at 9, its last frame.
  if (ulFlags & AOF_LOOPING) return fmod(pos, ct);
  return pos < ct - 1 ? pos : ct - 1;
}

// One vertex as the gather places it: stretched, pushed the offset away from the box centre (not when it
// lies on it) and turned and moved into place. The vector gather below does these very operations.
FLOAT3D PlacedVertex(const FLOAT3D &v, const FLOAT3D &vStretch, const FLOAT3D &vCentre, const FLOATmatrix3D &mRotation,
                     const FLOAT3D &vPosition, FLOAT fNormalOffset) {
  // The stretch comes before the offset, so the offset is a distance in the stretched model and
  // does not grow with it. The centre passed in must be stretched already.
  FLOAT3D vs(v(1) * vStretch(1), v(2) * vStretch(2), v(3) * vStretch(3));
  if (fNormalOffset != 0) {
    const FLOAT3D vAway = vs - vCentre;
    const FLOAT fLength = vAway.Length();
    // Dividing by the length makes the push exactly the offset long: a vertex 2 away with an
    // offset of 0.5 gets the factor 0.25 and moves 0.5. Near the centre there is no direction to
    // push in.
    if (fLength > 1e-6f) vs += vAway * (fNormalOffset / fLength);
  }
  return vPosition + mRotation * vs;
}

// Glows and sparkles gather thousands of points a frame, a root and a division each: four at a time in
// the vector unit, whose roots, quotients, products and sums are rounded as the scalar ones, in the same
// order (the sums start from 0 as the dot and matrix products do), so the points are the same to the bit.
void AppendVertices(const CModelData &md, const FLOAT3D &vStretch, const FLOATmatrix3D &mRotation,
                    const FLOAT3D &vPosition, FLOAT fNormalOffset, std::vector<FLOAT3D> &av) {
  const FLOAT3D vBoxCentre = md.md_boxBounds.Center();
  // The centre is stretched like the vertices, since the two are subtracted from each other.
  const FLOAT3D vCentre(vBoxCentre(1) * vStretch(1), vBoxCentre(2) * vStretch(2), vBoxCentre(3) * vStretch(3));
  const std::vector<FLOAT3D> &avModel = md.md_avVertices;
  const size_t ct = avModel.size();
  // Points are added behind those already in the vector; a model and its attachments gather into
  // the same one.
  av.reserve(av.size() + ct);
  // Shared by both loops: of ten vertices the vector loop takes 0 to 7 and the scalar loop 8 and
  // 9. Without SSE the scalar loop starts at 0 and takes them all.
  size_t i = 0;
#if defined(__SSE__)
  const __m128 vZero = _mm_setzero_ps(), vOffset = _mm_set1_ps(fNormalOffset), vTiny = _mm_set1_ps(1e-6f);
  const BOOL bOffset = fNormalOffset != 0;
  __m128 avS[3], avC[3], avP[3], amR[3][3];
  for (int k = 0; k < 3; k++) {
    avS[k] = _mm_set1_ps(vStretch.vector[k]);
    avC[k] = _mm_set1_ps(vCentre.vector[k]);
    avP[k] = _mm_set1_ps(vPosition.vector[k]);
    for (int j = 0; j < 3; j++) amR[k][j] = _mm_set1_ps(mRotation.matrix[k][j]);
  }
  for (; i + 4 <= ct; i += 4) {
    const FLOAT3D *pv = &avModel[i];
    __m128 avV[3];
    for (int k = 0; k < 3; k++) {
      // Turns four vertices into one register per coordinate, lane n belonging to vertex n, so
      // that each step below works on four vertices at once.
      avV[k] = _mm_mul_ps(_mm_setr_ps(pv[0].vector[k], pv[1].vector[k], pv[2].vector[k], pv[3].vector[k]), avS[k]);
    }
    if (bOffset) {
      __m128 avA[3];
      for (int k = 0; k < 3; k++) avA[k] = _mm_sub_ps(avV[k], avC[k]);
      __m128 vDot = vZero;
      for (int k = 0; k < 3; k++) vDot = _mm_add_ps(vDot, _mm_mul_ps(avA[k], avA[k]));
      const __m128 vLength = _mm_sqrt_ps(vDot);
      // A vertex on the centre divides by zero here. Its lane holds a useless value, which the
      // mask below keeps out of the result.
      const __m128 vFactor = _mm_div_ps(vOffset, vLength);
      // Not a number compares false, as in the scalar test.
      const __m128 vAway = _mm_cmpgt_ps(vLength, vTiny);
      for (int k = 0; k < 3; k++) {
        const __m128 vMoved = _mm_add_ps(avV[k], _mm_mul_ps(avA[k], vFactor));
        // Picks per lane: the moved coordinate where the mask is set, the unmoved one elsewhere.
        // This stands in for the scalar code's branch.
        avV[k] = _mm_or_ps(_mm_and_ps(vAway, vMoved), _mm_andnot_ps(vAway, avV[k]));
      }
    }
    alignas(16) FLOAT afOut[3][4];
    for (int k = 0; k < 3; k++) {
      __m128 vSum = vZero;
      for (int j = 0; j < 3; j++) vSum = _mm_add_ps(vSum, _mm_mul_ps(amR[k][j], avV[j]));
      _mm_store_ps(afOut[k], _mm_add_ps(avP[k], vSum));
    }
    // Back from coordinates to points, in the order of the model's vertices, so the result does
    // not depend on which loop made a point.
    for (int l = 0; l < 4; l++) av.emplace_back(afOut[0][l], afOut[1][l], afOut[2][l]);
  }
#endif
  for (; i < ct; i++) av.push_back(PlacedVertex(avModel[i], vStretch, vCentre, mRotation, vPosition, fNormalOffset));
}

FLOATaabbox3D StretchedBox(FLOATaabbox3D box, const FLOAT3D &vStretch) {
  // An empty box becomes a single point at the origin, so callers get a usable box even from a
  // model without data.
  if (box.IsEmpty()) return FLOATaabbox3D(FLOAT3D(0, 0, 0));
  return box.StretchByVector(vStretch);
}

// Saves nest attachments; a stream cannot make the reader recurse without end.
constexpr INDEX ctMaxAttachmentDepth = 16;
// Also bounds the animation count of a skeletal instance. Readers check it before their loop, so a
// damaged count cannot make them add entries without end.
constexpr ULONG ctMaxAttachments = 4096;

}  // namespace

// ---- animation objects

void CAnimObject::SetData_t(const CTFileName &fnmAnim) {
  if (fnmAnim.IsEmpty()) {
    SetData(nullptr);
    return;
  }
  // Fetched before anything is changed: if the registry throws, the object keeps its old data and
  // name.
  CAnimData *pad = _pAssets->ObtainAnimation_t(fnmAnim);
  SetData(pad);
  // SetData has just stored the data's own name; the name asked for replaces it and is the one
  // that gets saved.
  ao_fnmAnimData = fnmAnim;
}

void CAnimObject::SetData(CAnimData *pad) {
  ao_padData = pad;
  ao_fnmAnimData = pad != nullptr ? pad->GetName() : CTFileName();
}

void CAnimObject::PlayAnim(INDEX iNew, ULONG ulFlags) {
  // Without data there is no count to check against, so the index is kept as given.
  if (ao_padData != nullptr && (iNew < 0 || iNew >= ao_padData->GetAnimsCt())) iNew = 0;
  // The same animation still running is left alone and only takes the new flags, so a once
  // animation can become a looping one in mid-play. One that has finished starts again.
  if ((ulFlags & AOF_NORESTART) && iNew == ao_iCurrentAnim && !IsAnimFinished()) {
    ao_ulFlags = ulFlags;
    return;
  }
  TIME tmNow = Now();
  if ((ulFlags & AOF_SMOOTHCHANGE) && !(ulFlags & AOF_IMMEDIATE)) {
    // The pose shown now stays until its frame ends; then the new animation starts.
    Shown s = ShownAt(*this, tmNow);
    TIME tmLeft = 0;
    const CAnimInfo *pai = ao_padData != nullptr ? ao_padData->AnimInfo(s.s_iAnim) : nullptr;
    // A once animation past its end rests on its last frame, so there is no frame end to wait for
    // and the new one starts now.
    BOOL bEnded = !(s.s_ulFlags & AOF_LOOPING) && pai != nullptr && tmNow - s.s_tmStart >= pai->ai_fLength - tmEpsilon;
    if (pai != nullptr && !bEnded && SecondsPerFrame(*pai) > 0) {
      DOUBLE spf = SecondsPerFrame(*pai);
      DOUBLE fFrames = (tmNow - s.s_tmStart) / spf;
      DOUBLE fShown = floor(fFrames + 1e-6);
      // With frames of 0.05 s and 0.12 s passed, 2.4 frames have gone by and frame 2 is shown. It
      // ends at 0.15 s, so 0.03 s are left. Right on a frame's edge nothing is waited for.
      if (fFrames - fShown > 1e-4) tmLeft = s.s_tmStart + (fShown + 1) * spf - tmNow;
    }
    // What is shown now becomes the last animation. If an earlier smooth change is still waiting,
    // that is its old animation, and the one that never started is dropped.
    ao_iLastAnim = s.s_iAnim;
    ao_ulLastFlags = s.s_ulFlags;
    ao_tmLastAnimStart = s.s_tmStart;
    ao_tmAnimStart = tmNow + tmLeft;
  } else {
    // Both halves get the same values, so nothing of the old animation can show, not even after
    // OffsetPhase moves the start times.
    ao_iLastAnim = iNew;
    ao_ulLastFlags = ulFlags;
    ao_tmLastAnimStart = tmNow;
    ao_tmAnimStart = tmNow;
  }
  ao_iCurrentAnim = iNew;
  ao_ulFlags = ulFlags;
}

// Can be called repeatedly with the same index: once running, the loop does not finish, so later
// calls do not restart it.
void CAnimObject::StartAnim(INDEX iNew) { PlayAnim(iNew, AOF_LOOPING | AOF_NORESTART); }

void CAnimObject::OffsetPhase(TIME tmOffset) {
  // Both starts move together, so the last and the current animation keep their distance. A
  // positive offset makes the animation appear further on.
  ao_tmAnimStart -= tmOffset;
  ao_tmLastAnimStart -= tmOffset;
}

FLOAT CAnimObject::GetAnimLength(INDEX iAnim) const {
  const CAnimInfo *pai = ao_padData != nullptr ? ao_padData->AnimInfo(iAnim) : nullptr;
  return pai != nullptr ? pai->ai_fLength : 0.0f;
}

BOOL CAnimObject::IsAnimFinished() const {
  TIME tmNow = Now();
  // An animation still waiting for its smooth start has not finished, whatever its length.
  if (tmNow + tmEpsilon < ao_tmAnimStart) return FALSE;
  if (ao_ulFlags & AOF_LOOPING) return FALSE;
  return tmNow - ao_tmAnimStart >= GetCurrentAnimLength() - tmEpsilon;
}

TIME CAnimObject::GetPassedTime() const {
  // Negative while a smooth change waits; callers then get 0.
  TIME tm = Now() - ao_tmAnimStart;
  return tm > 0 ? tm : 0;
}

void CAnimObject::GetFrame(INDEX &iFrame0, INDEX &iFrame1, FLOAT &fRatio) const {
  iFrame0 = iFrame1 = 0;
  fRatio = 0;
  TIME tmNow = Now();
  Shown s = ShownAt(*this, tmNow);
  const CAnimInfo *pai = ao_padData != nullptr ? ao_padData->AnimInfo(s.s_iAnim) : nullptr;
  if (pai == nullptr) return;
  // At least one frame is assumed, so the last index is never below 0.
  INDEX ct = std::max<INDEX>(pai->ai_ctFrames, 1);
  DOUBLE pos = FramePosition(*pai, s.s_ulFlags, tmNow - s.s_tmStart);
  INDEX f0 = std::min<INDEX>((INDEX)floor(pos), ct - 1);
  INDEX f1 = f0 + 1;
  // The frame to blend towards. At position 9.4 of ten frames a loop blends frame 9 into frame 0
  // with ratio 0.4; a once animation gives frame 9 twice and ratio 0.
  if (f1 >= ct) f1 = (s.s_ulFlags & AOF_LOOPING) ? 0 : ct - 1;
  fRatio = f0 == f1 ? 0.0f : (FLOAT)(pos - f0);
  // Positions within the animation are turned into the data's frame numbers only here, after
  // wrapping and clamping.
  iFrame0 = (INDEX)pai->FrameValue(f0);
  iFrame1 = (INDEX)pai->FrameValue(f1);
}

INDEX CAnimObject::GetFrame() const {
  INDEX i0, i1;
  FLOAT f;
  GetFrame(i0, i1, f);
  return i0;
}

// Objects write through a run of values, one transfer to the stream for all of them.
template <class T> static void WriteInOneRun(const T &obj, CTStream &strm) {
  CStreamRun run(strm);
  obj.Write_t(run);
  run.Flush();
}

void CAnimObject::WriteState_t(CTStream &strm) const {
  CStreamRun run(strm);
  WriteState_t(run);
  run.Flush();
}
void CAnimObject::WriteState_t(CStreamRun &strm) const {
  // ReadState_t takes the values in this very order, and the animation, texture and model layouts
  // all contain them; a change must be made on both sides.
  strm << ao_iCurrentAnim << ao_ulFlags << ao_tmAnimStart << ao_iLastAnim << ao_ulLastFlags << ao_tmLastAnimStart;
}
void CAnimObject::ReadState_t(CTStream &strm) {
  strm.ReadValues_t(ao_iCurrentAnim, ao_ulFlags, ao_tmAnimStart, ao_iLastAnim, ao_ulLastFlags, ao_tmLastAnimStart);
}

// Layout: "ANOB", file, state (current, flags, start, last, last flags, last start).
void CAnimObject::Write_t(CTStream &strm) const { WriteInOneRun(*this, strm); }
void CAnimObject::Write_t(CStreamRun &strm) const {
  strm.WriteID("ANOB");
  strm << (const CTString &)ao_fnmAnimData;
  WriteState_t(strm);
}
// Names are read into the new object itself and moved: a load makes one string per name.
void CAnimObject::Read_t(CTStream &strm) {
  CAnimObject ao;
  strm.ExpectID_t("ANOB");
  strm.ReadString_t(ao.ao_fnmAnimData.str_String);
  ao.ReadState_t(strm);
  ao.ao_padData = ObtainFromStream_t(strm, ao.ao_fnmAnimData, &CAssetRegistry::ObtainAnimation_t);
  *this = std::move(ao);
}

// ---- texture objects

void CTextureObject::SetData_t(const CTFileName &fnmTexture) {
  if (fnmTexture.IsEmpty()) {
    SetData(nullptr);
    return;
  }
  CTextureData *ptd = _pAssets->ObtainTexture_t(fnmTexture);
  SetData(ptd);
  ao_fnmAnimData = fnmTexture;
}
void CTextureObject::SetData(CTextureData *ptd) { CAnimObject::SetData(ptd); }
// The base class holds the data as animation data. The cast gives null when there is none or when
// it is of another kind.
CTextureData *CTextureObject::GetData() const { return dynamic_cast<CTextureData *>(ao_padData.get()); }
INDEX CTextureObject::GetWidth() const { return GetData() != nullptr ? GetData()->GetPixWidth() : 0; }
INDEX CTextureObject::GetHeight() const { return GetData() != nullptr ? GetData()->GetPixHeight() : 0; }

// Layout: "TXOB", file, animation state.
void CTextureObject::Write_t(CTStream &strm) const { WriteInOneRun(*this, strm); }
void CTextureObject::Write_t(CStreamRun &strm) const {
  strm.WriteID("TXOB");
  strm << (const CTString &)ao_fnmAnimData;
  WriteState_t(strm);
}
// Into an object made for the reading, which a bad stream leaves half read.
static void ReadNewTexture_t(CTextureObject &to, CTStream &strm) {
  // Read_t passes a fresh object, and ReadModel_t passes the textures of its new model directly,
  // which spares a temporary object for each of the four.
  strm.ExpectID_t("TXOB");
  strm.ReadString_t(to.ao_fnmAnimData.str_String);
  to.ReadState_t(strm);
  to.ao_padData = ObtainFromStream_t(strm, to.ao_fnmAnimData, &CAssetRegistry::ObtainTexture_t);
}
void CTextureObject::Read_t(CTStream &strm) {
  CTextureObject to;
  ReadNewTexture_t(to, strm);
  *this = std::move(to);
}

// ---- model objects

void CModelObject::SetData_t(const CTFileName &fnmModel) {
  if (fnmModel.IsEmpty()) {
    SetData(nullptr);
    return;
  }
  CModelData *pmd = _pAssets->ObtainModel_t(fnmModel);
  SetData(pmd);
  // The base's name and the model's own are kept equal; the model layout writes only mo_fnmModel.
  mo_fnmModel = ao_fnmAnimData = fnmModel;
}

void CModelObject::SetData(CModelData *pmd) {
  // Only the data and its names change. Textures and attachments stay until AutoSetTextures and
  // AutoSetAttachments are called.
  CAnimObject::SetData(pmd);
  mo_fnmModel = ao_fnmAnimData;
  mo_boOwner.Changed();
}

CModelData *CModelObject::GetData() const { return ao_padData != nullptr ? ao_padData->AsModel() : nullptr; }

void CModelObject::AutoSetTextures() {
  const CModelData *pmd = GetData();
  CTFileName afnm[4];
  if (pmd != nullptr) {
    afnm[0] = pmd->md_fnmTexture;
    afnm[1] = pmd->md_fnmReflection;
    afnm[2] = pmd->md_fnmSpecular;
    afnm[3] = pmd->md_fnmBump;
  }
  // Must stay in the order of the names above, as both arrays are walked with one index. Without
  // data the names are empty and all four textures are cleared.
  CTextureObject *ato[4] = {&mo_toTexture, &mo_toReflection, &mo_toSpecular, &mo_toBump};
  for (INDEX i = 0; i < 4; i++) {
    try {
      ato[i]->SetData_t(afnm[i]);
    } catch (const CEngineError &err) {
      WarningMessage("%s: %s\n", mo_fnmModel.c_str(), err.what());
      // One texture that cannot be had costs only itself: it is emptied with a warning, and the
      // loop goes on to the next.
      ato[i]->SetData(nullptr);
    }
  }
}

void CModelObject::AutoSetAttachments() {
  RemoveAllAttachmentModels();
  const CModelData *pmd = GetData();
  if (pmd == nullptr) return;
  for (const CAttachmentSlot &as : pmd->md_aSlots) {
    if (as.as_fnmModel.IsEmpty()) continue;
    CAttachmentModelObject *pamo = AddAttachmentModel(as.as_iIndex);
    try {
      pamo->amo_moModelObject.SetData_t(as.as_fnmModel);
      pamo->amo_moModelObject.mo_toTexture.SetData_t(as.as_fnmTexture);
    } catch (const CEngineError &err) {
      WarningMessage("%s: attachment %d: %s\n", mo_fnmModel.c_str(), (int)as.as_iIndex, err.what());
      // The attachment was added before its files were fetched, so a failure takes it out again
      // rather than leaving it half set up.
      RemoveAttachmentModel(as.as_iIndex);
    }
  }
}

void CModelObject::StretchModel(const FLOAT3D &vStretch) {
  mo_Stretch = LimitedStretch(vStretch);
  // Attachments get the stretch as passed in and limit it themselves. It replaces their own
  // stretch and is not multiplied with it.
  for (CAttachmentModelObject &amo : mo_lhAttachments) amo.amo_moModelObject.StretchModel(vStretch);
  mo_boOwner.Changed();
}

CAttachmentModelObject *CModelObject::AddAttachmentModel(INDEX iAttachment) {
  const CModelData *pmd = GetData();
  const CAttachmentSlot *pas = pmd != nullptr ? pmd->Slot(iAttachment) : nullptr;
  // Only positions that the model's data has a slot for can be filled; callers get null for others
  // and when there is no data.
  if (pas == nullptr) return nullptr;
  // A position holds at most one attachment, so a new one replaces the old, and pointers to the
  // old one become invalid.
  RemoveAttachmentModel(iAttachment);
  auto it = mo_lhAttachments.begin();
  while (it != mo_lhAttachments.end() && it->amo_iAttachedPosition < iAttachment) ++it;
  CAttachmentModelObject &amo = *mo_lhAttachments.emplace(it);
  amo.amo_iAttachedPosition = iAttachment;
  amo.amo_plRelative = pas->as_plRelative;
  return &amo;
}

CAttachmentModelObject *CModelObject::GetAttachmentModel(INDEX iAttachment) {
  for (CAttachmentModelObject &amo : mo_lhAttachments) {
    if (amo.amo_iAttachedPosition == iAttachment) return &amo;
  }
  return nullptr;
}

void CModelObject::RemoveAttachmentModel(INDEX iAttachment) {
  mo_lhAttachments.remove_if([&](const CAttachmentModelObject &amo) { return amo.amo_iAttachedPosition == iAttachment; });
}

// The box is the same in every frame, as the data has one bounding box for them all.
void CModelObject::GetCurrentFrameBBox(FLOATaabbox3D &box) const { GetAllFramesBBox(box); }

void CModelObject::GetAllFramesBBox(FLOATaabbox3D &box) const {
  const CModelData *pmd = GetData();
  box = StretchedBox(pmd != nullptr ? pmd->md_boxBounds : FLOATaabbox3D(), mo_Stretch);
}

INDEX CModelObject::GetCollisionBoxCount() const {
  const CModelData *pmd = GetData();
  return pmd != nullptr ? (INDEX)pmd->md_aBoxes.size() : 0;
}

FLOATaabbox3D CModelObject::GetCollisionBox(INDEX iBox) const {
  const CModelData *pmd = GetData();
  if (pmd == nullptr || pmd->md_aBoxes.empty()) return FLOATaabbox3D(FLOAT3D(0, 0, 0));
  // An index out of range falls back to the first box, which exists since the empty case has
  // returned.
  if (iBox < 0 || (size_t)iBox >= pmd->md_aBoxes.size()) iBox = 0;
  return StretchedBox(pmd->md_aBoxes[(size_t)iBox].mcb_box, mo_Stretch);
}

BOOL CModelObject::IsModelVisible(FLOAT fMipFactor) const {
  const CModelData *pmd = GetData();
  return pmd != nullptr && fMipFactor < pmd->md_fMaxMip;
}

void CModelObject::GetModelVertices(std::vector<FLOAT3D> &avVertices, const FLOATmatrix3D &mRotation,
                                    const FLOAT3D &vPosition, FLOAT fNormalOffset, FLOAT fMipFactor) const {
  const CModelData *pmd = GetData();
  if (pmd != nullptr) AppendVertices(*pmd, mo_Stretch, mRotation, vPosition, fNormalOffset, avVertices);
  for (const CAttachmentModelObject &amo : mo_lhAttachments) {
    const FLOAT3D &v = amo.amo_plRelative.pl_PositionVector;
    FLOATmatrix3D mAttachment;
    MakeRotationMatrixFast(mAttachment, amo.amo_plRelative.pl_OrientationAngle);
    // The attachment point is stretched and turned with the parent: at 2 along x and a stretch of
    // 1.5, it lies 3 from the parent's position. The attachment's own vertices use its own
    // stretch.
    FLOAT3D vAt = vPosition + mRotation * FLOAT3D(v(1) * mo_Stretch(1), v(2) * mo_Stretch(2), v(3) * mo_Stretch(3));
    // The product turns a vertex by the attachment's rotation first and the parent's second.
    // Nested attachments follow through the recursion.
    amo.amo_moModelObject.GetModelVertices(avVertices, mRotation * mAttachment, vAt, fNormalOffset, fMipFactor);
  }
}

// Takes over playback, colour and stretch but neither data nor textures. With the start times
// copied as well, two objects with the same data show the same frame.
void CModelObject::Synchronize(const CModelObject &moOther) {
  ao_iCurrentAnim = moOther.ao_iCurrentAnim;
  ao_ulFlags = moOther.ao_ulFlags;
  ao_tmAnimStart = moOther.ao_tmAnimStart;
  ao_iLastAnim = moOther.ao_iLastAnim;
  ao_ulLastFlags = moOther.ao_ulLastFlags;
  ao_tmLastAnimStart = moOther.ao_tmLastAnimStart;
  mo_colBlendColor = moOther.mo_colBlendColor;
  mo_Stretch = LimitedStretch(moOther.mo_Stretch);
  mo_boOwner.Changed();
  for (CAttachmentModelObject &amo : mo_lhAttachments) {
    for (const CAttachmentModelObject &amoOther : moOther.mo_lhAttachments) {
      // Attachments are paired by position; one that only one of the models has is left untouched.
      if (amoOther.amo_iAttachedPosition == amo.amo_iAttachedPosition) {
        amo.amo_moModelObject.Synchronize(amoOther.amo_moModelObject);
      }
    }
  }
}

namespace {

void WriteModel_t(const CModelObject &mo, CStreamRun &strm) {
  strm.WriteID("MDOB");
  strm << (const CTString &)mo.mo_fnmModel;
  mo.WriteState_t(strm);
  mo.mo_toTexture.Write_t(strm);
  mo.mo_toReflection.Write_t(strm);
  mo.mo_toSpecular.Write_t(strm);
  mo.mo_toBump.Write_t(strm);
  WriteVector(strm, mo.mo_Stretch);
  strm << mo.mo_colBlendColor;
  // Cast to a fixed 32 bits, the width the reader expects, whatever the width of size().
  strm << (ULONG)mo.mo_lhAttachments.size();
  for (const CAttachmentModelObject &amo : mo.mo_lhAttachments) {
    strm << amo.amo_iAttachedPosition;
    WriteVector(strm, amo.amo_plRelative.pl_PositionVector);
    WriteVector(strm, amo.amo_plRelative.pl_OrientationAngle);
    WriteModel_t(amo.amo_moModelObject, strm);
  }
}

// Into a model object made for the reading (its textures and attachments too).
void ReadModel_t(CModelObject &mo, CTStream &strm, INDEX iDepth) {
  // The outermost model has depth 0, so 16 levels of attachments are accepted and a 17th throws.
  if (iDepth > ctMaxAttachmentDepth) strm.Throw_t("attachments nested deeper than %d", (int)ctMaxAttachmentDepth);
  strm.ExpectID_t("MDOB");
  strm.ReadString_t(mo.mo_fnmModel.str_String);
  mo.ReadState_t(strm);
  ReadNewTexture_t(mo.mo_toTexture, strm);
  ReadNewTexture_t(mo.mo_toReflection, strm);
  ReadNewTexture_t(mo.mo_toSpecular, strm);
  ReadNewTexture_t(mo.mo_toBump, strm);
  ULONG ct;
  strm.ReadValues_t(mo.mo_Stretch(1), mo.mo_Stretch(2), mo.mo_Stretch(3), mo.mo_colBlendColor, ct);
  // Checked before any attachment is read, as the box queries multiply by this stretch.
  if (!WithinStretch(mo.mo_Stretch)) strm.Throw_t("the model's stretch is beyond what a box holds");
  if (ct > ctMaxAttachments) strm.Throw_t("%u attachments", ct);
  // Starting at -1 also refuses negative positions, and the strict comparison refuses duplicates:
  // 0, 2, 2 fails at the third.
  INDEX iPrevious = -1;
  for (ULONG i = 0; i < ct; i++) {
    CAttachmentModelObject &amo = mo.mo_lhAttachments.emplace_back();
    strm >> amo.amo_iAttachedPosition;
    if (amo.amo_iAttachedPosition <= iPrevious) {
      strm.Throw_t("attachment %d is out of order", (int)amo.amo_iAttachedPosition);
    }
    iPrevious = amo.amo_iAttachedPosition;
    ReadVector(strm, amo.amo_plRelative.pl_PositionVector);
    ReadVector(strm, amo.amo_plRelative.pl_OrientationAngle);
    ReadModel_t(amo.amo_moModelObject, strm, iDepth + 1);
  }
  mo.ao_padData = ObtainFromStream_t(strm, mo.mo_fnmModel, &CAssetRegistry::ObtainModel_t);
  // The stream holds a model's name once, so the base's copy is set from it.
  mo.ao_fnmAnimData = mo.mo_fnmModel;
}

}  // namespace

// Layout: "MDOB", model file, animation state, the four texture objects, stretch, colour, attachment
// count; per attachment its position, relative placement and model object.
void CModelObject::Write_t(CTStream &strm) const { WriteInOneRun(*this, strm); }
void CModelObject::Write_t(CStreamRun &strm) const { WriteModel_t(*this, strm); }

void CModelObject::Read_t(CTStream &strm) {
  CModelObject mo;
  ReadModel_t(mo, strm, 0);
  *this = std::move(mo);
  // Comes after the new content is in place, so that an owner reacting to it finds the loaded
  // model.
  mo_boOwner.Changed();
}

// ---- sound objects

void CSoundObject::Set3DParameters(FLOAT fFalloff, FLOAT fHotSpot, FLOAT fVolume, FLOAT fPitch) {
  // Only stored: the values reach the recorder with the next start, stop, pause or resume, not
  // from here.
  so_fFalloff = fFalloff;
  so_fHotSpot = fHotSpot;
  so_fVolume = fVolume;
  so_fPitch = fPitch;
}

namespace {
enum class SoundChange { Start, Stop, Pause, Resume };
}

// File and flags are passed in because callers may record before they update the object, or record
// a stop without a file. The sound parameters are read from the object, and an owner of -1 means
// none.
static void RecordSound(const CSoundObject &so, const CTString &strFile, ULONG ulFlags, SoundChange sc) {
  SLONG slOwner = so.so_penEntity != nullptr ? (SLONG)so.so_penEntity->en_ulID : -1;
  _pRecorder->rec_asSounds.push_back({.iTick = _pTimer->tm_iTick,
                                      .slOwner = slOwner,
                                      .strFile = strFile,
                                      .ulFlags = ulFlags,
                                      .fFalloff = so.so_fFalloff,
                                      .fHotSpot = so.so_fHotSpot,
                                      .fVolume = so.so_fVolume,
                                      .fPitch = so.so_fPitch,
                                      .bStop = sc == SoundChange::Stop,
                                      .bPause = sc == SoundChange::Pause,
                                      .bResume = sc == SoundChange::Resume,
                                      .sqOrder = _pRecorder->NextOrder()});
}

void CSoundObject::Play_t(const CTFileName &fnmSound, ULONG ulFlags) {
  // Comes first, since it can throw: the previous sound then stays as it was.
  CSoundData *psd = _pAssets->ObtainSound_t(fnmSound);
  // The playing and paused bits are the object's own state, so a caller cannot set them, and a new
  // start ends an earlier pause.
  ulFlags &= ~(ULONG)(SOF_PLAYING | SOF_PAUSED);
  so_fnmSound = fnmSound;
  so_fLength = psd->GetSecondsLength();
  so_tmStart = Now();
  so_ulFlags = ulFlags | SOF_PLAYING;
  RecordSound(*this, so_fnmSound, ulFlags, SoundChange::Start);
}

void CSoundObject::Stop() {
  // Must come before the flag is cleared, because IsPlaying reads it. A once sound that has
  // already run out leaves no stop record.
  if (IsPlaying()) RecordSound(*this, "", so_ulFlags & ~(ULONG)SOF_PLAYING, SoundChange::Stop);
  so_ulFlags &= ~(ULONG)SOF_PLAYING;
}

void CSoundObject::Pause() {
  // Recorded only when the state really changes, so repeated pauses give one record. On a silent
  // sound just the flag is set.
  if (!IsPaused() && IsPlaying()) RecordSound(*this, so_fnmSound, so_ulFlags | SOF_PAUSED, SoundChange::Pause);
  so_ulFlags |= SOF_PAUSED;
}

void CSoundObject::Resume() {
  if (IsPaused() && IsPlaying()) RecordSound(*this, so_fnmSound, so_ulFlags & ~(ULONG)SOF_PAUSED, SoundChange::Resume);
  so_ulFlags &= ~(ULONG)SOF_PAUSED;
}

BOOL CSoundObject::IsPlaying() const {
  if (!(so_ulFlags & SOF_PLAYING)) return FALSE;
  if (so_ulFlags & SOF_LOOP) return TRUE;
  // The flag stays set when a once sound runs out; the clock decides. A 2 s sound started at 10
  // counts as playing until just before 12.
  return Now() + tmEpsilon < so_tmStart + so_fLength;
}

// Layout: "SNDO", file, flags, fall-off, hot spot, volume, pitch, start time, length. The owner is the
// entity that holds the object and is not saved.
void CSoundObject::Write_t(CTStream &strm) const {
  strm.WriteID_t("SNDO");
  strm << (const CTString &)so_fnmSound << so_ulFlags << so_fFalloff << so_fHotSpot << so_fVolume << so_fPitch;
  strm << so_tmStart << so_fLength;
}

void CSoundObject::Read_t(CTStream &strm) {
  CSoundObject so;
  strm.ExpectID_t("SNDO");
  CTString str;
  strm >> str >> so.so_ulFlags >> so.so_fFalloff >> so.so_fHotSpot >> so.so_fVolume >> so.so_fPitch;
  strm >> so.so_tmStart >> so.so_fLength;
  so.so_fnmSound = str;
  // The assignment below would overwrite the owner, so the target's own is carried over.
  so.so_penEntity = so_penEntity;
  *this = so;
}

// ---- skeletal model instances

namespace {

FLOAT KinroLength(const CKinroAnimPlay &kap, const CAnimInfo &ai) {
  // At speed 2 an animation of 3 s lasts 1.5 s. Speeds of zero or less give the plain length,
  // which avoids dividing by zero.
  return kap.kap_fSpeed > 0 ? ai.ai_fLength / kap.kap_fSpeed : ai.ai_fLength;
}

}  // namespace

void CModelInstance::Clear() {
  *this = CModelInstance();
  mi_boOwner.Changed();
}

void CModelInstance::SetModel_t(const CTFileName &fnmSource) {
  CModelData *pmd = fnmSource.IsEmpty() ? nullptr : _pAssets->ObtainModel_t(fnmSource);
  // The list of animations is kept. Those the new data lacks have no info, count as not playing
  // and are dropped by the next AddAnimation that gets past its first check.
  mi_pmdData = pmd;
  mi_fnmSource = fnmSource;
  mi_boOwner.Changed();
}

// An ID stands for a name in the shared table, and the name is looked up in the model's data. Null
// covers a missing model, a negative ID, an empty name and an animation the model lacks.
static const CAnimInfo *KinroAnim(const CModelData *pmd, INDEX iAnimID) {
  if (pmd == nullptr || iAnimID < 0) return nullptr;
  CTString strName = kinro_GetStringFromTable(iAnimID);
  if (strName.IsEmpty()) return nullptr;
  return pmd->AnimInfoForName(strName);
}

void CModelInstance::AddAnimation(INDEX iAnimID, ULONG ulFlags, FLOAT fStrength, INDEX iGroupID, FLOAT fSpeedMul) {
  // An animation the model does not have changes nothing at all; even AN_CLEAR then leaves the
  // others running.
  if (KinroAnim(mi_pmdData, iAnimID) == nullptr) return;
  TIME tmNow = Now();
  // One-shot animations that have ended are forgotten here, so the list does not grow.
  std::erase_if(mi_aAnims, [&](const CKinroAnimPlay &kap) {
    const CAnimInfo *pai = KinroAnim(mi_pmdData, kap.kap_iAnimID);
    return pai == nullptr || (!(kap.kap_ulFlags & AN_LOOPED) && tmNow - kap.kap_tmStart >= KinroLength(kap, *pai) - tmEpsilon);
  });
  // Comes after the clean-up, so a one-shot that has ended starts anew. For one still listed only
  // the flags change: start, strength, group and speed stay, and AN_CLEAR is not applied.
  if (ulFlags & AN_NORESTART) {
    for (CKinroAnimPlay &kap : mi_aAnims) {
      if (kap.kap_iAnimID == iAnimID) {
        kap.kap_ulFlags = ulFlags;
        return;
      }
    }
  }
  if (ulFlags & AN_CLEAR) {
    mi_aAnims.clear();
  } else {
    // Drops the earlier entry of the same animation, so adding it again restarts it instead of
    // listing it twice.
    std::erase_if(mi_aAnims, [&](const CKinroAnimPlay &kap) { return kap.kap_iAnimID == iAnimID; });
  }
  CKinroAnimPlay kap;
  kap.kap_iAnimID = iAnimID;
  kap.kap_ulFlags = ulFlags;
  kap.kap_fStrength = fStrength;
  kap.kap_iGroupID = iGroupID;
  kap.kap_fSpeed = fSpeedMul;
  kap.kap_tmStart = tmNow;
  mi_aAnims.push_back(kap);
}

BOOL CModelInstance::IsAnimationPlaying(INDEX iAnimID) const {
  TIME tmNow = Now();
  for (const CKinroAnimPlay &kap : mi_aAnims) {
    if (kap.kap_iAnimID != iAnimID) continue;
    const CAnimInfo *pai = KinroAnim(mi_pmdData, iAnimID);
    if (pai == nullptr) return FALSE;
    return (kap.kap_ulFlags & AN_LOOPED) || tmNow - kap.kap_tmStart < KinroLength(kap, *pai) - tmEpsilon;
  }
  return FALSE;
}

FLOAT CModelInstance::GetAnimLength(INDEX iAnimID) const {
  const CAnimInfo *pai = KinroAnim(mi_pmdData, iAnimID);
  return pai != nullptr ? pai->ai_fLength : 0.0f;
}

INDEX CModelInstance::GetColisionBoxIndex(INDEX iBoxID) const {
  if (mi_pmdData == nullptr) return 0;
  INDEX iBox = mi_pmdData->BoxIndex(kinro_GetStringFromTable(iBoxID));
  // An unknown box name gives box 0, so the result can be passed to GetCollisionBox.
  return iBox >= 0 ? iBox : 0;
}

INDEX CModelInstance::GetCollisionBoxCount() const {
  return mi_pmdData != nullptr ? (INDEX)mi_pmdData->md_aBoxes.size() : 0;
}

FLOATaabbox3D CModelInstance::GetCollisionBox(INDEX iBox) const {
  if (mi_pmdData == nullptr || mi_pmdData->md_aBoxes.empty()) return FLOATaabbox3D(FLOAT3D(0, 0, 0));
  if (iBox < 0 || (size_t)iBox >= mi_pmdData->md_aBoxes.size()) iBox = 0;
  return StretchedBox(mi_pmdData->md_aBoxes[(size_t)iBox].mcb_box, mi_vStretch);
}

BOOL CModelInstance::IsModelVisible(FLOAT fMipFactor) const {
  return mi_pmdData != nullptr && fMipFactor < mi_pmdData->md_fMaxMip;
}

void CModelInstance::GetModelVertices(std::vector<FLOAT3D> &avVertices, const FLOATmatrix3D &mRotation,
                                      const FLOAT3D &vPosition, FLOAT fNormalOffset, FLOAT fMipFactor) const {
  if (mi_pmdData != nullptr) AppendVertices(*mi_pmdData, mi_vStretch, mRotation, vPosition, fNormalOffset, avVertices);
}

// Layout: "MIOB", source file, stretch, colour, collision box, animation count; per animation its name,
// flags, strength, group, speed and start. Names, not IDs: IDs differ from run to run.
void CModelInstance::Write_t(CTStream &strm) const {
  strm.WriteID_t("MIOB");
  strm << (const CTString &)mi_fnmSource;
  WriteVector(strm, mi_vStretch);
  strm << mi_colModelColor << mi_iCurrentBBox;
  strm << (ULONG)mi_aAnims.size();
  for (const CKinroAnimPlay &kap : mi_aAnims) {
    strm << kinro_GetStringFromTable(kap.kap_iAnimID) << kap.kap_ulFlags << kap.kap_fStrength << kap.kap_iGroupID
         << kap.kap_fSpeed << kap.kap_tmStart;
  }
}

void CModelInstance::Read_t(CTStream &strm) {
  CModelInstance mi;
  strm.ExpectID_t("MIOB");
  CTString str;
  strm >> str;
  ReadVector(strm, mi.mi_vStretch);
  if (!WithinStretch(mi.mi_vStretch)) strm.Throw_t("the model's stretch is beyond what a box holds");
  strm >> mi.mi_colModelColor >> mi.mi_iCurrentBBox;
  ULONG ct;
  strm >> ct;
  if (ct > ctMaxAttachments) strm.Throw_t("%u skeletal animations", ct);
  for (ULONG i = 0; i < ct; i++) {
    CKinroAnimPlay kap;
    CTString strAnim;
    strm >> strAnim >> kap.kap_ulFlags >> kap.kap_fStrength >> kap.kap_iGroupID >> kap.kap_fSpeed >> kap.kap_tmStart;
    // The saved name is turned back into an ID valid in this run, the reverse of what Write_t
    // does.
    kap.kap_iAnimID = kinro_GetIDFromStringTable(strAnim);
    mi.mi_aAnims.push_back(kap);
  }
  mi.mi_pmdData = ObtainFromStream_t(strm, CTFileName(str), &CAssetRegistry::ObtainModel_t);
  mi.mi_fnmSource = str;
  *this = mi;
  mi_boOwner.Changed();
}

// ---- light sources

void CLightSource::SetLightSource(const CLightSource &lsOriginal) {
  // Taken before the assignment overwrites it: the original's entity wins, and if it has none,
  // this light keeps its own.
  CEntity *penOwner = lsOriginal.ls_penEntity != nullptr ? lsOriginal.ls_penEntity : ls_penEntity;
  INDEX ctApplied = ls_ctApplied;
  *this = lsOriginal;
  ls_penEntity = penOwner;
  // Counts the calls on this light and ignores the original's count: at 3, copying from a light
  // with 7 gives 4.
  ls_ctApplied = ctApplied + 1;
}
