#pragma once
// What the fixture bundles' principal classes answer, for the tests that load them.
#import <Foundation/Foundation.h>

@protocol DunmereFixturePrincipal <NSObject>
- (int)answer;
// The text of the bundle's resource fixture.txt, found from the bundle of the
// principal class itself.
- (NSString*)resourceText;
@end
