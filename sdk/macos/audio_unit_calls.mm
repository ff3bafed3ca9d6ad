// AudioUnit stand-in: the log of every call and the failures tests ask for.
#include "audio_unit_calls.h"

#include <map>
#include <mutex>

namespace {

struct Failure {
    OSStatus status;
    int times;
};

std::mutex& log_mutex() {
    static std::mutex m;
    return m;
}
std::vector<DunmereAudioUnitCall>& call_log() {
    static std::vector<DunmereAudioUnitCall> calls;
    return calls;
}
std::map<std::string, Failure>& failures() {
    static std::map<std::string, Failure> f;
    return f;
}

} // namespace

OSStatus dunmere_audio_unit_logged(DunmereAudioUnitCall call, const std::function<OSStatus()>& act) {
    size_t index;
    OSStatus failure = noErr;
    {
        std::lock_guard<std::mutex> lock(log_mutex());
        auto f = failures().find(call.name);
        if (f != failures().end() && f->second.times > 0) {
            failure = f->second.status;
            if (--f->second.times == 0) failures().erase(f);
        }
        call.status = failure;
        index = call_log().size();
        call_log().push_back(call);
    }
    if (failure != noErr) return failure;
    // The call runs outside the lock: it may call back into the stand-in.
    const OSStatus status = act();
    std::lock_guard<std::mutex> lock(log_mutex());
    if (index < call_log().size()) call_log()[index].status = status;
    return status;
}

std::vector<DunmereAudioUnitCall> dunmere_audio_unit_calls() {
    std::lock_guard<std::mutex> lock(log_mutex());
    return call_log();
}

std::vector<DunmereAudioUnitCall> dunmere_audio_unit_calls(const std::string& name) {
    std::lock_guard<std::mutex> lock(log_mutex());
    std::vector<DunmereAudioUnitCall> out;
    for (const DunmereAudioUnitCall& c : call_log())
        if (c.name == name) out.push_back(c);
    return out;
}

void dunmere_audio_unit_clear_calls() {
    std::lock_guard<std::mutex> lock(log_mutex());
    call_log().clear();
}

void dunmere_audio_unit_fail(const std::string& name, OSStatus status, int times) {
    std::lock_guard<std::mutex> lock(log_mutex());
    failures()[name] = Failure{status, times};
}

void dunmere_audio_unit_clear_failures() {
    std::lock_guard<std::mutex> lock(log_mutex());
    failures().clear();
}
