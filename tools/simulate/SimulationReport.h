#pragma once

#include <iosfwd>
#include <string>

#include "protocol/ReturnBand.h"
#include "simulate/SimulationOptions.h"
#include "simulate/SimulationResult.h"

// The figures of a simulation against the economy's bands: printed as a table, written as CSV and
// drawn as two PNG charts (the balance of the first players over their shots; the return per phase,
// zombie type and weapon cost with the bands marked).
class SimulationReport {
public:
    // The bands the shipped tables are tuned to.
    static constexpr double kLongRunLow = protocol::kLongRunReturnLow;
    static constexpr double kLongRunHigh = protocol::kLongRunReturnHigh;
    static constexpr double kNewUserFloor = 1.0;
    static constexpr double kRestraintCeiling = 0.95;

    SimulationReport(SimulationOptions options, SimulationResult result);

    // The table; ends with "simulate: return R over N shots, inside the bands" (or which band left).
    void print(std::ostream& out) const;
    // One line per slice: kind,key,spent,won,shots,kills,return; the bullet rows hold
    // bullets,cost,fired,hit,draws,0,hit share.
    void writeCsv(std::ostream& out) const;
    // False (with a line on standard error) when a file cannot be written.
    bool writeBalanceChart(const std::string& path) const;
    bool writeReturnChart(const std::string& path) const;
    // The bands left, "" when none. The new-user and restraint bands apply only with enough shots in
    // the phase to measure it.
    std::string bandsLeft() const;

private:
    SimulationOptions options_;
    SimulationResult result_;
};
