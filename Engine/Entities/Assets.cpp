#include <Engine/Entities/Assets.h>

static void WriteVector(CTStream &strm, const FLOAT3D &v) { strm << v(1) << v(2) << v(3); }
static void ReadVector(CTStream &strm, FLOAT3D &v) { strm >> v(1) >> v(2) >> v(3); }

void CAnimObject::Write_t(CTStream &strm) const {
  strm << (CTString)ao_fnmAnimData << ao_iCurrentAnim << ao_iLastAnim << ao_ulFlags << ao_tmAnimStart;
}
void CAnimObject::Read_t(CTStream &strm) {
  CTString str;
  strm >> str >> ao_iCurrentAnim >> ao_iLastAnim >> ao_ulFlags >> ao_tmAnimStart;
  ao_fnmAnimData = str;
}

void CModelObject::Write_t(CTStream &strm) const {
  strm << (CTString)mo_fnmModel << (CTString)mo_fnmTexture << (CTString)mo_fnmReflection
       << (CTString)mo_fnmSpecular << (CTString)mo_fnmBump;
  mo_aoAnim.Write_t(strm);
  WriteVector(strm, mo_Stretch);
  strm << mo_colBlendColor;
}
void CModelObject::Read_t(CTStream &strm) {
  CTString a, b, c, d, e;
  strm >> a >> b >> c >> d >> e;
  mo_fnmModel = a; mo_fnmTexture = b; mo_fnmReflection = c; mo_fnmSpecular = d; mo_fnmBump = e;
  mo_aoAnim.Read_t(strm);
  ReadVector(strm, mo_Stretch);
  strm >> mo_colBlendColor;
}

void CSoundObject::Write_t(CTStream &strm) const {
  strm << (CTString)so_fnmSound << so_ulFlags << so_fFalloff << so_fHotSpot << so_fVolume << so_fPitch;
}
void CSoundObject::Read_t(CTStream &strm) {
  CTString str;
  strm >> str >> so_ulFlags >> so_fFalloff >> so_fHotSpot >> so_fVolume >> so_fPitch;
  so_fnmSound = str;
}

void CModelInstance::Write_t(CTStream &strm) const {
  strm << (CTString)mi_fnmSource;
  WriteVector(strm, mi_vStretch);
  strm << mi_colModelColor;
}
void CModelInstance::Read_t(CTStream &strm) {
  CTString str;
  strm >> str;
  mi_fnmSource = str;
  ReadVector(strm, mi_vStretch);
  strm >> mi_colModelColor;
}
