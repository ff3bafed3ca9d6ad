#pragma once
// The macOS VST2 plug-in's editor: an AEffEditor that puts the Cocoa view
// VeltraneDunmereVSTCocoaView into the NSView the host hands over, and keeps
// the plug-in's values (Vst2EditorState) for every view it opens.
//
// Threads. open, close and getRect come on the host's main thread, which is
// also the only thread that touches the view. The plug-in's updates
// (setParameter, setProgram, setHostEffEnable) may come on any host thread:
// they only write the editor state, whose changes the open view takes at its
// next tick.
#include "platform/macos/vst2/vst2_editor_state.h"
#include "sdk/vst2/AEffEditor.h"

#ifdef __OBJC__
@class VeltraneDunmereVSTCocoaView;
typedef VeltraneDunmereVSTCocoaView* DunmereVstViewRef;
#else
typedef struct objc_object* DunmereVstViewRef;
#endif

class CEditorGUI : public AEffEditor {
public:
    explicit CEditorGUI(AudioEffect* effect);
    // Closes a view still open.
    ~CEditorGUI() override;
    CEditorGUI(const CEditorGUI&) = delete;
    CEditorGUI& operator=(const CEditorGUI&) = delete;

    AudioEffect* getEffect() override { return effect; }
    // The view's size at the plug-in's UI size, two points larger each way.
    bool getRect(ERect** rect) override;
    // parent: the host's NSView. True once a view is open in it.
    bool open(void* parent) override;
    void close() override;

    // From the plug-in, on any thread.
    void setParameter(int index, float value);
    void setProgram(int program);
    // The macOS editor has no title: names are not used.
    void set_plugin_name(char*) {}
    void setHostEffEnable(float enable);

    // The view, on the main thread: the host's changes to take at each tick.
    Vst2EditorState& state() { return values; }

private:
    void init_cocoa_view(float ui_size, float magnification);

    ERect rect{0, 0, 0, 0};
    Vst2EditorState values;
    int32_t width = 0, height = 0;    // the view's frame in points
    DunmereVstViewRef view = nullptr; // one retain from open to close
};
