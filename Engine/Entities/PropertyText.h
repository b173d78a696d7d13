#pragma once
// Property values written out for people and tools: each kind's row of the table of kinds names how its
// value is written (ValueText), and a writer turns the parts into text or JSON. The engine's own, as
// the host's world dump uses it; the module does not see it.
#include <Engine/Entities/Entity.h>

// Where a value goes, part by part. A record is keys and values in turn, a list values.
class ENGINE_API CValueWriter {
public:
  virtual ~CValueWriter() = default;
  virtual void Null() = 0;  // an entity pointer to none
  virtual void Truth(BOOL b) = 0;
  virtual void Whole(SQUAD ll) = 0;
  virtual void HexWord(ULONG ul) = 0;
  // The shortest text that reads back as the same number; not finite numbers come as "nan", "inf", "-inf".
  void Number(FLOAT f);
  void Number(DOUBLE d);
  virtual void Text(const char *str) = 0;
  // A value of an enumeration, with its editor name (nullptr when the enumeration does not name it).
  virtual void Named(SQUAD ll, const char *strName) = 0;
  virtual void Entity(ULONG ulID, const char *strClass) = 0;
  virtual void BeginList() = 0;
  virtual void EndList() = 0;
  virtual void BeginRecord() = 0;
  virtual void Key(const char *strKey) = 0;
  virtual void EndRecord() = 0;

protected:
  virtual void NumberText(const char *strNumber, BOOL bFinite) = 0;
};

// The value of one property of the entity; FALSE, writing nothing, for a kind the table does not have.
ENGINE_API BOOL WritePropertyValue(CValueWriter &vw, const CEntity &en, const CEntityProperty &ep);
// A placement as property values write it: a record of position and angles.
ENGINE_API void WritePlacement(CValueWriter &vw, const CPlacement3D &pl);
