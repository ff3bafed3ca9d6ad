#pragma once
// Stand-ins for su and sudo, written as shell scripts into a test folder. They
// speak like the real programs on a terminal, record their arguments,
// environment, descriptors and terminal echo in a log, and run the command
// they are given as the calling user. A script ignores the set-user-id bit,
// so a fake marked setuid still runs without privileges.
#include <functional>
#include <string>

struct FakeAuthBehaviour {
    std::string password = "correct horse";
    std::string before_prompt;                      // printed before the first prompt
    std::string failure_text = "Sorry, try again."; // printed after a wrong answer
    int attempts = 3;                               // prompts before giving up
    bool never_exit_after_answer = false;           // ignores HUP and TERM and sleeps
    bool ask_password = true;                       // false: runs the command at once
    int probe_status = 0;                           // exit status of "sudo -u user echo"
    // Shell text run, as the calling user, just before the command is started;
    // "$1" holds the whole command line.
    std::string before_command;
    // Printed as it is after a right answer, before the command runs.
    std::string after_accept;
};

// Writes an executable script (mode 0755) and returns its text.
std::string write_fake_sudo(const std::string& path, const std::string& log, const FakeAuthBehaviour& b);
std::string write_fake_su(const std::string& path, const std::string& log, const FakeAuthBehaviour& b);

// Hex of the bytes a correct answer must be: the password and one newline.
std::string answer_hex(const std::string& password);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes, int mode);

// Makes archive: a gzip tar with member Dunmere.so holding content.
void make_test_archive(const std::string& archive, const std::string& content);

// Runs body in a child with its own mount namespace; returns its exit status,
// or 77 when namespaces are not available here (they need root and unshare).
int in_private_mounts(const std::function<int()>& body);
