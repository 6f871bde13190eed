#pragma once

// The three strengths of tap feedback the reader gives.
enum class HapticImpact { Light, Medium, Heavy };

class Haptics
{
public:
    virtual ~Haptics() = default;

    virtual void impact(HapticImpact strength) = 0;
    // Whether this device can vibrate at all: the settings hide their
    // vibration switch where it would do nothing.
    [[nodiscard]] virtual bool isAvailable() const = 0;

    void light() { impact(HapticImpact::Light); }
    void medium() { impact(HapticImpact::Medium); }
    void heavy() { impact(HapticImpact::Heavy); }
};

// Desktops have no vibration motor; a phone build brings its own.
class DesktopHaptics final : public Haptics
{
public:
    void impact(HapticImpact) override { }
    [[nodiscard]] bool isAvailable() const override { return false; }
};
