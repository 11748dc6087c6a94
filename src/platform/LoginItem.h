#pragma once

#include <QString>

namespace tembrel {

// Whether the desktop starts tembrel when the user logs in. The state is always read from
// the desktop's own record, so a change made elsewhere shows up.
class LoginItem {
public:
    static LoginItem& shared();
    virtual ~LoginItem() = default;

    virtual bool isEnabled() const = 0;
    // Returns false (and logs) when the desktop's record could not be changed.
    virtual bool setEnabled(bool enabled) = 0;
};

} // namespace tembrel
