#pragma once
// The VST2 plug-in's editor on the toolkit window of X11 and Win32: the
// editor core with this build's profile, a VST2 host adapter and a toolkit
// window inside the host's window.
//
// Threads. The host's threads call open, close and getRect, and the
// plug-in's updates (setParameter, setProgram, setHostEffEnable,
// set_plugin_name); the updates only post into the core's mailbox. The
// window's thread (the toolkit's GUI thread on X11, the host's UI thread on
// Win32) alone touches the core, its controls and the font engine: open
// hands the core's set-up, the mailbox's first drain and the first drawing
// to it and waits, and its window callbacks do the rest.
#include <memory>
#include <mutex>

#include "editor/editor_kvx_parts.h"
#include "editor/editor_layout.h"
#include "vst2/vst2_editor_host.h"
#include "sdk/vst2/AEffEditor.h"

class CEditorGUI : public AEffEditor {
public:
    explicit CEditorGUI(AudioEffect* effect);
    ~CEditorGUI() override;
    CEditorGUI(const CEditorGUI&) = delete;
    CEditorGUI& operator=(const CEditorGUI&) = delete;

    AudioEffect* getEffect() override { return effect; }
    bool getRect(ERect** rect) override;
    // True when the editor window is open afterwards.
    bool open(void* parent) override;
    void close() override;

    // From the plug-in, on the caller's thread.
    void setParameter(int index, float value);
    void setProgram(int program);
    void set_plugin_name(char* name);
    void setHostEffEnable(float enable);

    bool is_editor_open();

private:
    friend struct CEditorGUIProbe; // tests drive the core without a GUI thread

    ERect rect{0, 0, kEditorPanelHeight, kEditorPanelWidth};
    // The host adapter, the core and the window, kept together: the
    // destructor's teardown may leave them to a handler that outlasts it.
    std::unique_ptr<EditorKvxPartsOf<Vst2EditorHost>> parts;
    std::mutex name_mutex; // the plug-in name, written by host threads, read at open
    char plugin_name[256];
};
