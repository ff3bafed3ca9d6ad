// -[NSBundle preflightAndReturnError:] as a Mac answers it. GNUstep base 1.28
// declares the method but always answers NO, without an error.
//
// A bundle passes when its executable is already loaded, or when it is a
// readable ELF shared object for this machine; what the object itself links
// against is only found out by loading it.
#import <Foundation/Foundation.h>

#include <elf.h>

#include <cstdio>

namespace {

// The codes of Foundation's NSFileNoSuchFileError and NSExecutableNotLoadableError.
const NSInteger no_such_file = 4;
const NSInteger not_loadable = 3584;

#if defined(__x86_64__)
const uint16_t this_machine = EM_X86_64;
#elif defined(__aarch64__)
const uint16_t this_machine = EM_AARCH64;
#else
const uint16_t this_machine = EM_NONE;
#endif

bool loadable_shared_object(NSString* path) {
    FILE* file = std::fopen([path fileSystemRepresentation], "rb");
    if (file == NULL) return false;
    Elf64_Ehdr header;
    const bool read = std::fread(&header, sizeof header, 1, file) == 1;
    std::fclose(file);
    return read && header.e_ident[EI_MAG0] == ELFMAG0 && header.e_ident[EI_MAG1] == ELFMAG1 &&
           header.e_ident[EI_MAG2] == ELFMAG2 && header.e_ident[EI_MAG3] == ELFMAG3 &&
           header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_type == ET_DYN && header.e_machine == this_machine;
}

} // namespace

@implementation NSBundle (DunmereBundlePreflight)
- (BOOL)preflightAndReturnError:(NSError**)error {
    if ([self isLoaded]) return YES;
    NSString* executable = [self executablePath];
    NSInteger code = 0;
    if (executable == nil || ![[NSFileManager defaultManager] isReadableFileAtPath:executable])
        code = no_such_file;
    else if (!loadable_shared_object(executable))
        code = not_loadable;
    if (code == 0) return YES;
    if (error != NULL) *error = [NSError errorWithDomain:NSCocoaErrorDomain code:code userInfo:nil];
    return NO;
}
@end
