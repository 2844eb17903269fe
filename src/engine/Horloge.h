#pragma once
// The clock and the random draws of a run, injected so that tests can fix them.
#include "common/Dates.h"

#include <cstdint>
#include <random>

namespace orvane {

class Horloge {
public:
    virtual ~Horloge() = default;
    virtual DateHeure maintenant() const = 0; // local date and time
};

class HorlogeSysteme : public Horloge {
public:
    DateHeure maintenant() const override;
};

class Hasard {
public:
    virtual ~Hasard() = default;
    virtual void amorce(std::uint64_t graine) = 0;
    virtual int tire(int borne) = 0; // an integer from 0 to borne - 1
};

class HasardStandard : public Hasard {
public:
    void amorce(std::uint64_t graine) override { generateur_.seed(graine); }
    int tire(int borne) override;

private:
    std::mt19937_64 generateur_;
};

} // namespace orvane
