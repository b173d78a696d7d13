// A visible thing for render passes: it prints what each rendering hook is given and when, changes
// its mip factor and shading as its properties say, and queues a few particles at its interpolated
// position, so that tests see the order of the hooks and what reaches the particle interface.
#include <Engine/Render/Render.h>
#include <Vorlund/Common/Global.h>

// Main runs once and turns the properties into engine state: the render type, the hidden flag and
// the particle texture. After that the three hooks only read the members, so what they do from one
// frame to the next depends on their arguments, the timer and the placement. Each hook prints
// before it changes or draws anything, so its line shows the values as they came in.
class VL_API CRenderProbe : public CEntity {
  VL_ENTITY_CLASS(CRenderProbe, CEntity, 9300)
public:
  CTString m_strName;
  INDEX m_iRenderType;
  FLOAT m_fMipBias;
  COLOR m_colLight;    // 0: keep the world's
  COLOR m_colAmbient;  // 0: keep the world's
  BOOL m_bShadows;
  INDEX m_ctSquares;
  BOOL m_bHidden;
  CTextureObject m_toParticle;

  void AdjustMipFactor(FLOAT &fMipFactor) override {
    CPrintF("%s AdjustMipFactor %.3f at %.3f\n", m_strName.c_str(), fMipFactor, _pTimer->GetLerpedCurrentTick());
    fMipFactor += m_fMipBias;
  }
  BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) override {
    CPrintF("%s AdjustShadingParameters %08X %08X at %.3f\n", m_strName.c_str(), colLight, colAmbient,
            _pTimer->GetLerpedCurrentTick());
    // The light direction is left as given. As 0 stands for "no change", a colour of 0 itself
    // cannot be forced.
    if (m_colLight != 0) colLight = m_colLight;
    if (m_colAmbient != 0) colAmbient = m_colAmbient;
    return m_bShadows;
  }
  void RenderParticles() override {
    CEntity *penViewer = Particle_GetViewer();
    CPrintF("%s RenderParticles viewer %s mip %.3f port %d at %.3f\n", m_strName.c_str(),
            penViewer != nullptr ? penViewer->GetName().c_str() : "none", Particle_GetMipFactor(),
            (int)Particle_GetDrawPortID(), _pTimer->GetLerpedCurrentTick());
    // A count of 0 or less also drops the line and the flush below, but the hook's console line is
    // already out.
    if (m_ctSquares <= 0) return;
    const FLOAT3D vPos = GetLerpedPlacement().pl_PositionVector;
    Particle_PrepareTexture(&m_toParticle, PBT_ADD);
    Particle_SetTexturePart(256, 256, 1, 0);
    // With 3 squares, they stand 0, 1 and 2 m above the position, turned by 0, 30 and 60 degrees.
    for (INDEX i = 0; i < m_ctSquares; i++) {
      Particle_RenderSquare(vPos + FLOAT3D(0, (FLOAT)i, 0), 0.5f, 30.0f * i, 0x80FF40C0, 1.0f);
    }
    Particle_RenderLine(vPos, vPos + FLOAT3D(0, 2, 0), 0.125f, 0x102030FF);
    // Sends off the queued squares and line, which share the texture prepared above.
    Particle_Flush();
  }

  VL_MAIN();
};

VL_PROPERTIES(CRenderProbe,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Probe")),
  VL_PROPERTY(INDEX, 2, m_iRenderType, "Render type", 0, (INDEX)RT_MODEL),
  VL_PROPERTY(FLOAT, 3, m_fMipBias, "Mip bias", 0, 0.0f),
  VL_PROPERTY(COLOR, 4, m_colLight, "Light", 0, 0u),
  VL_PROPERTY(COLOR, 5, m_colAmbient, "Ambient", 0, 0u),
  VL_PROPERTY(BOOL, 6, m_bShadows, "Shadows", 0, TRUE),
  VL_PROPERTY(INDEX, 7, m_ctSquares, "Squares", 0, 1),
  VL_PROPERTY(BOOL, 8, m_bHidden, "Hidden", 0, FALSE))
VL_NO_COMPONENTS(CRenderProbe)
VL_STATES(CRenderProbe, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CRenderProbe, "RenderProbe", "")

BOOL CRenderProbe::Main(const CEntityEvent &__eeInput) {
  switch (m_iRenderType) {
    case RT_MODEL: InitAsModel(); break;
    case RT_SKAMODEL: InitAsSkaModel(); break;
    case RT_BRUSH: InitAsBrush(); break;
    case RT_FIELDBRUSH: InitAsFieldBrush(); break;
    case RT_EDITORMODEL: InitAsEditorModel(); break;
    // Render types without a case end up here, as void.
    default: InitAsVoid(); break;
  }
  if (m_bHidden) SetFlags(GetFlags() | ENF_HIDDEN);
  m_toParticle.SetData_t(CTFILENAME("Textures\\Probe.tex"));
  return TRUE;
}
