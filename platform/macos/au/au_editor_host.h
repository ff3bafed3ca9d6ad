#pragma once
// The editor-host seam of the Audio Unit view: the editor's edits and
// gestures sent to the AU through the AudioToolbox parameter calls, in the
// AU's own units. The view binds it to its AudioUnit, its listener and its
// parameter records.
#include <AudioToolbox/AudioToolbox.h>

#include "editor/editor_host.h"

class AuEditorHost : public EditorHost {
public:
    // The view's own state: the AU (null until one is set), its listener,
    // the records of parameters 0-8, and the view itself as the sender.
    void bind(const AudioUnit* unit, const AUParameterListenerRef* listener, const AudioUnitParameter* parameters,
              void* sender);

    // Gestures: AUEventListenerNotify without a listener; nothing without an AU.
    void begin_edit(int parameter) override;
    void end_edit(int parameter) override;
    // AUParameterSet of the AU value with the view's listener as the sender,
    // so the change does not come back to the view; parameters above 8, and
    // anything before the view has an AU, are not sent. Statuses are not
    // looked at.
    void perform_edit(int parameter, float fraction) override;

private:
    void gesture(AudioUnitEventType type, int parameter);

    const AudioUnit* unit = nullptr;
    const AUParameterListenerRef* listener = nullptr;
    const AudioUnitParameter* parameters = nullptr;
    void* sender = nullptr;
};
