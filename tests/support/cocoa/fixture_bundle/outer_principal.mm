// Principal class of the fixture bundle.
#include "fixture_bundle.h"

@interface DunmereFixturePrincipal : NSObject <DunmereFixturePrincipal>
@end

@implementation DunmereFixturePrincipal
- (int)answer {
    return 42;
}

- (NSString*)resourceText {
    NSString* path = [[NSBundle bundleForClass:[self class]] pathForResource:@"fixture" ofType:@"txt"];
    if (path == nil) return nil;
    NSString* text = [NSString stringWithContentsOfFile:path encoding:NSUTF8StringEncoding error:NULL];
    return [text stringByTrimmingCharactersInSet:[NSCharacterSet newlineCharacterSet]];
}
@end
