// The private-data block that holds an instance's CLFx engine. The host
// allocates it at an alignment of its own choosing, so the block is described
// with room to spare, and the engine sits at the first address of its own
// alignment inside it, wherever the block starts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "eq/CLFx.h"

constexpr std::size_t cDunmere_EngineBlockSize = sizeof(CLFx) + alignof(CLFx) - 1;

// Where the engine is constructed in a block.
inline void* Dunmere_EnginePlace(void* inBlock) {
    const std::uintptr_t mask = alignof(CLFx) - 1;
    return reinterpret_cast<void*>((reinterpret_cast<std::uintptr_t>(inBlock) + mask) & ~mask);
}

// The engine of a block that ResetFieldData has reset.
inline CLFx& Dunmere_EngineIn(void* inBlock) {
    return *static_cast<CLFx*>(Dunmere_EnginePlace(inBlock));
}
