#pragma once
// A child process that can make files of other users and become them, for
// tests that a normal user runs too.
#include <functional>
#include <string>

// Runs body in a child process that may give files to any user or group id
// up to 65536 (chown) and switch to them: for root, a plain child; for another
// user, root of a user namespace of its own, which maps the user to 0 and the
// user's subordinate ids (/etc/subuid and /etc/subgid, through newuidmap and
// newgidmap) to 1 and up. Returns body's exit status (99 when it did not
// exit), or -1 with why set when no such child can be made here.
int as_root_among_other_users(const std::function<int()>& body, std::string* why);
