// Models, textures and sounds of an entity, by component of its class or by file.
#include <Engine/Entities/Entity.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/World/World.h>

namespace {

// A component of the entity's class chain of the given kind; a class that names a component it does not
// have cannot run, as with class components.
const CEntityComponent &ComponentOf(const CEntity &en, SLONG slID, EntityComponentType ect) {
  const CEntityComponent *pec = en.en_pdecClass != nullptr ? en.en_pdecClass->ComponentForIDInChain((ULONG)slID) : nullptr;
  if (pec == nullptr) FatalError("%s: no component %d", en.GetClassName(), (int)slID);
  if (pec->ec_ectType != ect) {
    FatalError("%s: component %d is of kind %u, not %u", en.GetClassName(), (int)slID, (unsigned)pec->ec_ectType,
               (unsigned)ect);
  }
  return *pec;
}

// The same without ending the game: nullptr when the class has no such component.
const CEntityComponent *FindComponent(const CEntity &en, SLONG slID, EntityComponentType ect) {
  const CEntityComponent *pec = en.en_pdecClass != nullptr ? en.en_pdecClass->ComponentForIDInChain((ULONG)slID) : nullptr;
  return pec != nullptr && pec->ec_ectType == ect ? pec : nullptr;
}

CModelObject &ModelObjectOf(CEntity &en) {
  if (en.en_pmoModelObject == nullptr) {
    en.en_pmoModelObject = new CModelObject;
    en.AdoptModels();
  }
  return *en.en_pmoModelObject;
}

// Loads a model and its main texture into a model object; a file that cannot be loaded is reported and
// leaves the object as it was.
BOOL LoadModel(CEntity &en, CModelObject &mo, const CTFileName &fnmModel) {
  try {
    mo.SetData_t(fnmModel);
    return TRUE;
  } catch (const CEngineError &err) {
    WarningMessage("%s: cannot load model: %s\n", en.GetClassName(), err.what());
    return FALSE;
  }
}
BOOL LoadTexture(CEntity &en, CTextureObject &to, const CTFileName &fnmTexture) {
  try {
    to.SetData_t(fnmTexture);
    return TRUE;
  } catch (const CEngineError &err) {
    WarningMessage("%s: cannot load texture: %s\n", en.GetClassName(), err.what());
    return FALSE;
  }
}

}  // namespace

void CEntity::SetModel(SLONG idModelComponent) {
  const CEntityComponent &ec = ComponentOf(*this, idModelComponent, ECT_MODEL);
  SetModel(CTFileName(ec.FileName()));
}

BOOL CEntity::SetModel(const CTFileName &fnmModel) {
  if (!LoadModel(*this, ModelObjectOf(*this), fnmModel)) return FALSE;
  ModelChangeNotify();
  return TRUE;
}

void CEntity::SetModelMainTexture(SLONG idTextureComponent) {
  const CEntityComponent &ec = ComponentOf(*this, idTextureComponent, ECT_TEXTURE);
  LoadTexture(*this, ModelObjectOf(*this).mo_toTexture, CTFileName(ec.FileName()));
}

BOOL CEntity::SetModelMainTexture(const CTFileName &fnmTexture) {
  return LoadTexture(*this, ModelObjectOf(*this).mo_toTexture, fnmTexture);
}

void CEntity::AddAttachment(INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture) {
  const CEntityComponent &ecModel = ComponentOf(*this, (SLONG)ulIDModel, ECT_MODEL);
  const CEntityComponent &ecTexture = ComponentOf(*this, (SLONG)ulIDTexture, ECT_TEXTURE);
  AddAttachment(iAttachment, CTFileName(ecModel.FileName()), CTFileName(ecTexture.FileName()));
}

// Nothing is attached when the model has no such position or when the attached model cannot be loaded.
void CEntity::AddAttachment(INDEX iAttachment, const CTFileName &fnmModel, const CTFileName &fnmTexture) {
  if (en_pmoModelObject == nullptr || fnmModel.IsEmpty()) return;
  const CModelData *pmd = en_pmoModelObject->GetData();
  if (pmd == nullptr || pmd->Slot(iAttachment) == nullptr) return;
  CModelObject moAttached;
  if (!LoadModel(*this, moAttached, fnmModel)) return;
  LoadTexture(*this, moAttached.mo_toTexture, fnmTexture);
  CAttachmentModelObject *pamo = en_pmoModelObject->AddAttachmentModel(iAttachment);
  if (pamo != nullptr) pamo->amo_moModelObject = moAttached;
}

void CEntity::RemoveAttachment(INDEX iAttachment) {
  if (en_pmoModelObject != nullptr) en_pmoModelObject->RemoveAttachmentModel(iAttachment);
}

void CEntity::StartModelAnim(INDEX iNewModelAnim, ULONG ulFlags) {
  if (en_pmoModelObject != nullptr) en_pmoModelObject->PlayAnim(iNewModelAnim, ulFlags);
}

void CEntity::ModelChangeNotify() { NotifyCollisionChanged(); }

void CEntity::SetSkaModel(const CTString &fnmModel) {
  try {
    SetSkaModel_t(fnmModel);
  } catch (const CEngineError &) {
    // Reports nothing by design: callers fall back on a model of their own.
  }
}

BOOL CEntity::SetSkaModel_t(const CTString &fnmModel) {
  if (en_pmiModelInstance == nullptr) {
    en_pmiModelInstance = new CModelInstance;
    AdoptModels();
  }
  en_pmiModelInstance->SetModel_t(CTFileName(fnmModel));
  ModelChangeNotify();
  return TRUE;
}

CModelData *CEntity::GetModelDataForComponent(SLONG slID) {
  const CEntityComponent *pec = FindComponent(*this, slID, ECT_MODEL);
  if (pec == nullptr) return nullptr;
  try {
    return _pAssets->ObtainModel_t(CTFileName(pec->FileName()));
  } catch (const CEngineError &err) {
    WarningMessage("%s: cannot load model: %s\n", GetClassName(), err.what());
    return nullptr;
  }
}

CTextureData *CEntity::GetTextureDataForComponent(SLONG slID) {
  const CEntityComponent *pec = FindComponent(*this, slID, ECT_TEXTURE);
  if (pec == nullptr) return nullptr;
  try {
    return _pAssets->ObtainTexture_t(CTFileName(pec->FileName()));
  } catch (const CEngineError &err) {
    WarningMessage("%s: cannot load texture: %s\n", GetClassName(), err.what());
    return nullptr;
  }
}

void CEntity::GetModelVerticesAbsolute(std::vector<FLOAT3D> &avVertices, FLOAT fNormalOffset, FLOAT fMipFactor) {
  const FLOAT3D &vPosition = en_plPlacement.pl_PositionVector;
  if ((en_RenderType == RT_SKAMODEL || en_RenderType == RT_SKAEDITORMODEL) && en_pmiModelInstance != nullptr) {
    en_pmiModelInstance->GetModelVertices(avVertices, en_mRotation, vPosition, fNormalOffset, fMipFactor);
  } else if (en_pmoModelObject != nullptr) {
    en_pmoModelObject->GetModelVertices(avVertices, en_mRotation, vPosition, fNormalOffset, fMipFactor);
  }
}

void CEntity::PlaySound(CSoundObject &so, SLONG idSoundComponent, SLONG slPlayType) {
  const CEntityComponent &ec = ComponentOf(*this, idSoundComponent, ECT_SOUND);
  PlaySound(so, CTFileName(ec.FileName()), slPlayType);
}

// A sound that cannot be loaded is reported and plays nothing; what the object played goes on.
void CEntity::PlaySound(CSoundObject &so, const CTFileName &fnmSound, SLONG slPlayType) {
  if (so.so_penEntity == nullptr) so.so_penEntity = this;
  try {
    so.Play_t(fnmSound, (ULONG)slPlayType);
  } catch (const CEngineError &err) {
    WarningMessage("%s: cannot play sound: %s\n", GetClassName(), err.what());
  }
}

FLOAT CEntity::GetSoundLength(SLONG idSoundComponent) {
  const CEntityComponent &ec = ComponentOf(*this, idSoundComponent, ECT_SOUND);
  try {
    return _pAssets->ObtainSound_t(CTFileName(ec.FileName()))->GetSecondsLength();
  } catch (const CEngineError &err) {
    WarningMessage("%s: cannot load sound: %s\n", GetClassName(), err.what());
    return 0.0f;
  }
}
