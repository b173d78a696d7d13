/*
 * Turns one property value of an entity into a sequence of calls on a CValueWriter.
 * WritePropertyValue lets VisitKind pick the kind from the row's type code, reads the member as
 * the kind's C++ type and hands it to the ValueText writer the kind names. Compound values are
 * nested Begin and End pairs, with a Key before each value inside a record, so the calls have to
 * stay balanced and in order. Numbers pass through ShortestText on their way to NumberText.
 */
#include <Engine/Entities/PropertyText.h>
#include <Engine/Entities/EntityClass.h>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// ep_slOffset counts bytes from the start of the CEntity, so it is added to a UBYTE pointer before
// the cast. T must be the type the row's kind holds; WritePropertyValue takes it from K::Type.
template <class T> const T &ValueOf(const CEntity &en, const CEntityProperty &ep) {
  return *reinterpret_cast<const T *>(reinterpret_cast<const UBYTE *>(&en) + ep.ep_slOffset);
}

// The shortest text that reads back as x in its own type (0.1f is "0.1", not "0.100000001").
struct ShortestText {
  // to_chars adds no terminating zero, so one byte is kept back and the zero goes where the text
  // ends. The longest shortest form of a DOUBLE is 24 characters, as in -2.2250738585072014e-308.
  char st_buf[64];
  template <class T> explicit ShortestText(T x) {
    if (!std::isfinite(x)) {
      // NaN is tested first because it compares false with 0 and would otherwise come out as
      // "-inf".
      strcpy(st_buf, std::isnan(x) ? "nan" : (x > 0 ? "inf" : "-inf"));
      return;
    }
    *std::to_chars(st_buf, st_buf + sizeof(st_buf) - 1, x).ptr = 0;
  }
};

void WriteVector(CValueWriter &vw, const FLOAT3D &v) {
  vw.BeginList();
  // Components of a FLOAT3D count from 1.
  for (INDEX i = 1; i <= 3; i++) vw.Number(v(i));
  vw.EndList();
}

// One field of a record each.
void KeyFile(CValueWriter &vw, const char *strKey, const CTFileName &fnm) {
  vw.Key(strKey);
  vw.Text(fnm.c_str());
}
void KeyWhole(CValueWriter &vw, const char *strKey, INDEX i) {
  vw.Key(strKey);
  vw.Whole(i);
}
void KeyHex(CValueWriter &vw, const char *strKey, ULONG ul) {
  vw.Key(strKey);
  vw.HexWord(ul);
}
// T keeps the field's own type, so the matching Number overload is chosen. A FLOAT 0.1 widened to
// DOUBLE would print as 0.10000000149011612.
template <class T> void KeyNumber(CValueWriter &vw, const char *strKey, T x) {
  vw.Key(strKey);
  vw.Number(x);
}
void KeyVector(CValueWriter &vw, const char *strKey, const FLOAT3D &v) {
  vw.Key(strKey);
  WriteVector(vw, v);
}

// Calls itself for the model of each attachment, so the output nests as deep as the attachments
// do; a model without any gets an empty list.
void WriteModel(CValueWriter &vw, const CModelObject &mo) {
  vw.BeginRecord();
  KeyFile(vw, "model", mo.mo_fnmModel);
  KeyWhole(vw, "anim", mo.ao_iCurrentAnim);
  KeyFile(vw, "texture", mo.mo_toTexture.ao_fnmAnimData);
  KeyFile(vw, "reflection", mo.mo_toReflection.ao_fnmAnimData);
  KeyFile(vw, "specular", mo.mo_toSpecular.ao_fnmAnimData);
  KeyFile(vw, "bump", mo.mo_toBump.ao_fnmAnimData);
  KeyVector(vw, "stretch", mo.mo_Stretch);
  KeyHex(vw, "color", mo.mo_colBlendColor);
  vw.Key("attachments");
  vw.BeginList();
  for (const CAttachmentModelObject &amo : mo.mo_lhAttachments) {
    vw.BeginRecord();
    KeyWhole(vw, "position", amo.amo_iAttachedPosition);
    vw.Key("placement");
    WritePlacement(vw, amo.amo_plRelative);
    vw.Key("model");
    WriteModel(vw, amo.amo_moModelObject);
    vw.EndRecord();
  }
  vw.EndList();
  vw.EndRecord();
}

}  // namespace

// The writers the table's text column names, one per way of writing; each takes the type its kinds hold.
struct ValueText::EnumValue {
  static void Write(CValueWriter &vw, ULONG ul, const CEntityProperty &ep) {
    // The engine holds the value as a ULONG, but it is looked up and written signed: 0xFFFFFFFF
    // becomes -1.
    const INDEX i = (INDEX)ul;
    vw.Named(i, ep.ep_pepetEnumType != nullptr ? ep.ep_pepetEnumType->NameForValue(i) : nullptr);
  }
};
struct ValueText::Truth {
  static void Write(CValueWriter &vw, BOOL b, const CEntityProperty &) { vw.Truth(b); }
};
struct ValueText::Number {
  static void Write(CValueWriter &vw, FLOAT f, const CEntityProperty &) { vw.Number(f); }
};
struct ValueText::HexWord {
  static void Write(CValueWriter &vw, ULONG ul, const CEntityProperty &) { vw.HexWord(ul); }
};
struct ValueText::Text {
  // FILENAME rows pass a CTFileName, which binds to the CTString reference, so one writer serves
  // both.
  static void Write(CValueWriter &vw, const CTString &str, const CEntityProperty &) { vw.Text(str.c_str()); }
};
struct ValueText::Target {
  // An entity that has left the world is none, as a save writes it.
  static void Write(CValueWriter &vw, const CEntityPointer &pen, const CEntityProperty &) {
    const CEntity *penTarget = pen.ep_pen;
    if (penTarget == nullptr || penTarget->IsDeleted()) vw.Null();
    else vw.Entity(penTarget->en_ulID, penTarget->GetClassName());
  }
};
struct ValueText::Whole {
  static void Write(CValueWriter &vw, INDEX i, const CEntityProperty &) { vw.Whole(i); }
};
struct ValueText::Box {
  static void Write(CValueWriter &vw, const FLOATaabbox3D &box, const CEntityProperty &) {
    vw.BeginRecord();
    KeyVector(vw, "min", box.minvect);
    KeyVector(vw, "max", box.maxvect);
    vw.EndRecord();
  }
};
struct ValueText::Vector {
  static void Write(CValueWriter &vw, const FLOAT3D &v, const CEntityProperty &) { WriteVector(vw, v); }
};
struct ValueText::Model {
  static void Write(CValueWriter &vw, const CModelObject &mo, const CEntityProperty &) { WriteModel(vw, mo); }
};
struct ValueText::Placement {
  static void Write(CValueWriter &vw, const CPlacement3D &pl, const CEntityProperty &) { WritePlacement(vw, pl); }
};
struct ValueText::Animation {
  static void Write(CValueWriter &vw, const CAnimObject &ao, const CEntityProperty &) {
    vw.BeginRecord();
    KeyFile(vw, "data", ao.ao_fnmAnimData);
    KeyWhole(vw, "anim", ao.ao_iCurrentAnim);
    KeyHex(vw, "flags", ao.ao_ulFlags);
    KeyNumber(vw, "start", ao.ao_tmAnimStart);
    vw.EndRecord();
  }
};
struct ValueText::Sound {
  static void Write(CValueWriter &vw, const CSoundObject &so, const CEntityProperty &) {
    vw.BeginRecord();
    KeyFile(vw, "sound", so.so_fnmSound);
    KeyHex(vw, "flags", so.so_ulFlags);
    KeyNumber(vw, "volume", so.so_fVolume);
    KeyNumber(vw, "pitch", so.so_fPitch);
    KeyNumber(vw, "falloff", so.so_fFalloff);
    KeyNumber(vw, "hot_spot", so.so_fHotSpot);
    KeyNumber(vw, "start", so.so_tmStart);
    vw.EndRecord();
  }
};
struct ValueText::Quaternion {
  static void Write(CValueWriter &vw, const FLOATquat3D &q, const CEntityProperty &) {
    vw.BeginList();
    // The list carries no names, so this order, the same as in a save, is what tells w from x, y
    // and z.
    for (FLOAT f : {q.q_w, q.q_x, q.q_y, q.q_z}) vw.Number(f);
    vw.EndList();
  }
};
struct ValueText::ModelInstance {
  static void Write(CValueWriter &vw, const CModelInstance &mi, const CEntityProperty &) {
    vw.BeginRecord();
    KeyFile(vw, "model", mi.mi_fnmSource);
    KeyVector(vw, "stretch", mi.mi_vStretch);
    KeyHex(vw, "color", mi.mi_colModelColor);
    KeyWhole(vw, "box", mi.mi_iCurrentBBox);
    vw.Key("animations");
    vw.BeginList();
    for (const CKinroAnimPlay &kap : mi.mi_aAnims) {
      vw.BeginRecord();
      KeyWhole(vw, "id", kap.kap_iAnimID);
      KeyHex(vw, "flags", kap.kap_ulFlags);
      KeyNumber(vw, "strength", kap.kap_fStrength);
      KeyWhole(vw, "group", kap.kap_iGroupID);
      KeyNumber(vw, "speed", kap.kap_fSpeed);
      KeyNumber(vw, "start", kap.kap_tmStart);
      vw.EndRecord();
    }
    vw.EndList();
    vw.EndRecord();
  }
};

// The flag lets NumberText tell "inf" and "nan" from ordinary digits. The buffer is a temporary
// that dies with this statement, so NumberText must not keep the pointer.
void CValueWriter::Number(FLOAT f) { NumberText(ShortestText(f).st_buf, std::isfinite(f)); }
void CValueWriter::Number(DOUBLE d) { NumberText(ShortestText(d).st_buf, std::isfinite(d)); }

// For a type code no kind has, this returns FALSE before anything reaches vw, so a caller that has
// already written a key is left without its value. A row of code 15, for example, gives Type
// FLOAT3D and Text Vector, and so ends in WriteVector.
BOOL WritePropertyValue(CValueWriter &vw, const CEntity &en, const CEntityProperty &ep) {
  return VisitKind(ep.ep_eptType, [&]<class K>(K) {
    K::Text::Write(vw, ValueOf<typename K::Type>(en, ep), ep);
  });
}

void WritePlacement(CValueWriter &vw, const CPlacement3D &pl) {
  vw.BeginRecord();
  KeyVector(vw, "position", pl.pl_PositionVector);
  KeyVector(vw, "angles", pl.pl_OrientationAngle);
  vw.EndRecord();
}
