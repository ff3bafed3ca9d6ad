/*
 * Sends the editor's edit gestures, display refresh and window resize to the host callback, and
 * reports true when the host answers non-zero.
 */
#include "sdk/vst2/AudioEffectX.h"

#include "sdk/vst2/vst2_opcodes.h"

bool AudioEffectX::beginEdit(VstInt32 index) {
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
    return callHost(audioMasterSizeWindow, width, height) != 0;
}
