// The plug-view the controller creates for "editor": keeps the editor's
// size with its minimum, reports size changes to the controller (ids 98 and
// 99) and passes the controller's updates to the platform's editor window.
#pragma once

#include "sdk/vst3/ivstcomponent.h"
#include "sdk/vst3/pluginview.h"
#include "vst3/CPlugEditorPlatform.h"

namespace Steinberg {
namespace Vst {

class CPlugController;

class CPlugEditorView : public EditorView {
public:
    CPlugEditorView(CPlugController* controller, const ViewRect* rect);
    ~CPlugEditorView() override;

    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API getSize(ViewRect* size) override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;
    tresult PLUGIN_API canResize() override;
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

    // Called by the controller for every open view.
    void setParameter(ParamID id, ParamValue value);
    void setProgramName(int32 index, const char* name);

private:
    void close_editor();

    CPlugController* plugController;
    const CPlugEditorPlatform* platform = nullptr; // the one that opened the editor
    void* editor = nullptr;
    bool editorAttached = false;
    int32 width;
    int32 height;
    float scale;
};

} // namespace Vst
} // namespace Steinberg
