// Principal class of the bundle that the fixture bundle carries in its resources.
#include "fixture_bundle.h"

@interface DunmereFixtureInnerPrincipal : NSObject <DunmereFixturePrincipal>
@end

@implementation DunmereFixtureInnerPrincipal
- (int)answer {
    return 7;
}

- (NSString*)resourceText {
    return nil;
}
@end
