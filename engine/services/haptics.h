// Short vibrations where the platform has them. Nothing is installed on the desktop, so there they
// do nothing; a phone or browser platform installs its own.
#pragma once

namespace engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    /// One vibration of about `milliseconds`; platforms without a motor ignore it.
    virtual void Vibrate(int milliseconds) = 0;
};

/// Vibrates on the installed platform haptics, or does nothing when none is installed.
void Vibrate(int milliseconds);
/// Installs the platform's haptics; nullptr removes it. The caller keeps it alive while installed.
void SetHaptics(Haptics* haptics);

}  // namespace engine
