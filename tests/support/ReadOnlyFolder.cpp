#include "tests/support/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorlin::test {
namespace fs = std::filesystem;
namespace {

// Switches the rights to pass over permission bits on or off for this
// process (a process without them has none to lose).
void OverridePermissions(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    const unsigned rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective = on ? data[0].effective | (data[0].permitted & rights) : data[0].effective & ~rights;
    syscall(SYS_capset, &header, data);
}
}  // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path dir) : _dir(std::move(dir)) {
    std::error_code ec;
    fs::permissions(_dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    OverridePermissions(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    OverridePermissions(true);
    std::error_code ec;
    fs::permissions(_dir, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace quorlin::test
