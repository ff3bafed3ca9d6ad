#include "platform/win32/aax/CEditorGUI.h"

#include <new>
#include <utility>

#include "AAX_Errors.h"
#include "Dunmere_GUI.h"
#include "editor/dunmere_gui_engine.h"
#include "platform/win32/dunmere_windows_images.h"
#include "ui/kvx_engine.h"

namespace {

// The window's name; the banner's title is the row's.
constexpr const char* kWindowName = "VeltraneDSP Dunmere Mid Range EQ";

std::unique_ptr<EditorKvxPartsOf<Dunmere_EditorHost>> make_parts() {
    return std::make_unique<EditorKvxPartsOf<Dunmere_EditorHost>>(
        kEditorProfileWindowsAax, dunmere_windows_editor_image, kEditorKvxRulesWindowsAax);
}

} // namespace

AAX_IEffectGUI* AAX_CALLBACK Dunmere_GUI_Create() {
    return new (std::nothrow) CEditorGUI;
}

CEditorGUI::CEditorGUI() : parts(make_parts()) {}

CEditorGUI::~CEditorGUI() {
    TearDown();
}

void CEditorGUI::TearDown() {
    if (parts) editor_kvx_teardown(std::move(parts), kEditorTeardownOnClose);
}

AAX_Result CEditorGUI::Initialize(AAX_IEffectParameters* inEffectParameters) {
    if (!parts) parts = make_parts(); // initialised again after an Uninitialize
    parts->host().set_parameters(inEffectParameters);
    return AAX_CEffectGUI::Initialize(inEffectParameters);
}

// The host frees the parameter object once this returns, and a handler may be
// calling it: the editor goes first, as at its deletion.
AAX_Result CEditorGUI::Uninitialize() {
    TearDown();
    return AAX_CEffectGUI::Uninitialize();
}

AAX_Result CEditorGUI::GetViewSize(AAX_Point* outViewSize) const {
    if (!outViewSize) return AAX_ERROR_NULL_OBJECT;
    KVX_engine* engine = G_GUI_engine;
    const EditorGeometry g = editor_fixed_geometry(engine ? engine->get_optimum_scale_factor() : 1.0f);
    outViewSize->vert = static_cast<float>(g.height);
    outViewSize->horz = static_cast<float>(g.width);
    return AAX_SUCCESS;
}

namespace {

// On the window's thread, as the opening begins (the host may have made the
// editor on another one): the host's changes so far, its values as they are
// now (a value that cannot be read keeps what the editor had), the engines.
void prepare_core(EditorCore& core, void* data) {
    const Dunmere_EditorHost& host = *static_cast<const Dunmere_EditorHost*>(data);
    core.drain_mailbox();
    for (int p = 0; p < kDunmereProgramParams; ++p) {
        float v;
        if (host.read(p, &v)) core.host_parameter(p, v);
    }
    core.set_engines(G_GUI_engine, G_FONT_engine);
}

} // namespace

void CEditorGUI::CreateViewContainer() {
    if (!parts || GetViewContainerType() != AAX_eViewContainer_Type_HWND || parts->window().is_open()) return;
    Dunmere_EditorHost& host = parts->host();
    host.set_view_container(GetViewContainer());
    parts->window().open(G_GUI_engine, reinterpret_cast<kvx_native_window>(GetViewContainerPtr()), kWindowName,
                         prepare_core, &host);
}

void CEditorGUI::DeleteViewContainer() {
    if (!parts) return;
    parts->window().close();
    parts->host().set_view_container(nullptr);
}

AAX_Result CEditorGUI::ParameterUpdated(AAX_CParamID inParamID) {
    if (!parts) return AAX_ERROR_INVALID_PARAMETER_ID; // uninitialised: no parameter object
    const int parameter = Dunmere_EditorHost::parameter_of(inParamID);
    float value;
    const Dunmere_EditorHost& host = parts->host();
    if (parameter >= 0 && host.read(parameter, &value)) parts->core().mailbox().post_parameter(parameter, value);
    return host.update_result(inParamID);
}
