#include "simulate/SimulationReport.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <utility>
#include <vector>

namespace {

constexpr unsigned long long kPhaseShotsToJudge = 2000;  // a phase with fewer shots is too noisy

void printFlow(std::ostream& out, const std::string& label, const CoinFlow& f) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-14s %12llu spent %12llu won %9llu shots %8llu kills  return %.4f\n",
                  label.c_str(), f.spent, f.won, f.shots, f.kills, f.ret());
    out << line;
}

// An empty whole gives 0 instead of a division by zero; 30 of 120 gives 0.25.
double share(unsigned long long part, unsigned long long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

bool finishPng(cairo_surface_t* surface, const std::string& path) {
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr,
                     "simulate: cannot write the chart %s (%s): check the folder exists and is writable\n",
                     path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// `y` is the baseline of the text, not its top, and the colour is whatever source was set last.
void text(cairo_t* cr, double x, double y, const std::string& s, double size = 13) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

SimulationReport::SimulationReport(SimulationOptions options, SimulationResult result)
    : options_(std::move(options)), result_(std::move(result)) {}

std::string SimulationReport::bandsLeft() const {
    std::string left;
    const double r = result_.longRunReturn();
    if (r < kLongRunLow || r > kLongRunHigh) {
        char band[64];
        std::snprintf(band, sizeof band, "long-run return outside %.2f-%.2f; ", kLongRunLow, kLongRunHigh);
        left += band;
    }
    const auto newUser = result_.byPhase.find("new-user");
    if (newUser != result_.byPhase.end() && newUser->second.shots >= kPhaseShotsToJudge &&
        newUser->second.ret() < kNewUserFloor)
        left += "new-user return below 1.0; ";
    const auto restraint = result_.byPhase.find("restraint");
    if (restraint != result_.byPhase.end() && restraint->second.shots >= kPhaseShotsToJudge &&
        restraint->second.ret() > kRestraintCeiling)
        left += "restraint return above 0.95; ";
    if (!left.empty()) left.resize(left.size() - 2);
    return left;
}

void SimulationReport::print(std::ostream& out) const {
    const SimulationResult& r = result_;
    char line[256];
    std::snprintf(
        line, sizeof line,
        "simulate: scene %d, bot %s, weapon %s, multiplier %s, level %d, %u coins, seed %ld, %d runs\n",
        options_.scene, SimulationOptions::aimName(options_.aim), options_.weapon.c_str(),
        options_.mani.c_str(), options_.level, options_.coins, options_.seed, r.runs);
    out << line;
    const double minutes = r.gameSeconds / 60.0;
    std::snprintf(
        line, sizeof line,
        "  game time %.1f min, %.1f shots/min, %.1f kills/min, level reached %.1f (best %d), %d runs "
        "ended early (out of coins or held)\n",
        minutes, minutes > 0 ? static_cast<double>(r.total.shots) / minutes : 0.0,
        minutes > 0 ? static_cast<double>(r.total.kills) / minutes : 0.0,
        r.runs > 0 ? static_cast<double>(r.levelSum) / r.runs : 0.0, r.levelMax, r.bustRuns);
    out << line;
    std::snprintf(
        line, sizeof line,
        "  big bosses caught worth %.3f of the kill payouts (shown; a bullet's catch drops no coins), "
        "skills' share %.3f; mini games paid %.3f of the kill payouts (%d played, %d air strikes)\n",
        share(r.bossPayout, r.killPayout), share(r.skillPayout, r.killPayout),
        share(r.miniGamePayout, r.killPayout), r.miniGames, r.airStrikes);
    out << line;
    std::snprintf(line, sizeof line,
                  "  coins back per coin spent: kills %.4f, level rewards %.4f, achievements %.4f, "
                  "mini games %.4f, low-balance gift %.4f\n",
                  share(r.killPayout, r.total.spent), share(r.levelCoins, r.total.spent),
                  share(r.achievementCoins, r.total.spent), share(r.miniGamePayout, r.total.spent),
                  share(r.giftCoins, r.total.spent));
    out << line;
    std::snprintf(line, sizeof line, "  achievements claimed: %d, paying %llu coins and %llu crystals\n",
                  r.achievementsClaimed, r.achievementCoins, r.achievementCrystals);
    out << line;
    out << " overall (the battle's account, the low-balance gift included)\n";
    printFlow(out, "all", r.total);
    out << " bullets by weapon cost (share bursting on a zombie, kill draws per burst)\n";
    for (const auto& [k, b] : r.bullets) {
        std::snprintf(line, sizeof line, "  cost %-9d %12llu fired %12llu hit  share %.4f  draws %.4f\n", k,
                      b.fired, b.hit, b.hitShare(), b.drawsPerHit());
        out << line;
    }
    out << " by phase (kill payouts)\n";
    for (const auto& [k, f] : r.byPhase) printFlow(out, k, f);
    out << " by zombie type (shots aimed at it, its kill payouts)\n";
    for (const auto& [k, f] : r.byType) printFlow(out, "type " + std::to_string(k), f);
    out << " by weapon cost\n";
    for (const auto& [k, f] : r.byCost) printFlow(out, std::string("cost ").append(std::to_string(k)), f);
    out << " by multiplier\n";
    for (const auto& [k, f] : r.byMani) printFlow(out, std::string("x").append(std::to_string(k)), f);
    const std::string left = bandsLeft();
    // The bands judge the long run without the gift; the gift's part is shown beside it, since a
    // player short of coins lives on it.
    std::snprintf(
        line, sizeof line,
        "simulate: return %.4f over %llu shots (%.4f with the low-balance gift, its share %.4f), %s\n",
        r.longRunReturn(), r.total.shots, r.total.ret(), share(r.giftCoins, r.total.spent),
        left.empty() ? "inside the bands" : ("outside: " + left).c_str());
    out << line;
}

void SimulationReport::writeCsv(std::ostream& out) const {
    out << "kind,key,spent,won,shots,kills,return\n";
    // Keys are written without quotes, so a phase name must not contain a comma.
    auto row = [&](const char* kind, const std::string& key, const CoinFlow& f) {
        char line[200];
        std::snprintf(line, sizeof line, "%s,%s,%llu,%llu,%llu,%llu,%.6f\n", kind, key.c_str(), f.spent,
                      f.won, f.shots, f.kills, f.ret());
        out << line;
    };
    row("total", "all", result_.total);
    CoinFlow longRun = result_.total;
    // The counts are unsigned, so the subtraction is capped: 50 won with a gift of 80 becomes 0
    // instead of wrapping round to a huge number.
    longRun.won -= std::min(longRun.won, result_.giftCoins);
    row("total", "without-gift", longRun);
    for (const auto& [k, f] : result_.byPhase) row("phase", k, f);
    for (const auto& [k, f] : result_.byType) row("type", std::to_string(k), f);
    for (const auto& [k, f] : result_.byCost) row("cost", std::to_string(k), f);
    for (const auto& [k, f] : result_.byMani) row("mani", std::to_string(k), f);
    // Bullet rows reuse the header's columns for other figures: fired stands under spent, hit
    // under won, kill draws under shots, a fixed 0 under kills and the hit share under return.
    for (const auto& [k, b] : result_.bullets) {
        char line[200];
        std::snprintf(line, sizeof line, "bullets,%d,%llu,%llu,%llu,0,%.6f\n", k, b.fired, b.hit, b.draws,
                      b.hitShare());
        out << line;
    }
}

bool SimulationReport::writeBalanceChart(const std::string& path) const {
    const int w = 800, h = 400;
    const double left = 80, right = 20, top = 40, bottom = 40;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Starting both at 1 keeps the divisions below valid when there are no balances or all of them
    // are zero. The scale covers every stored line, including those past the four drawn, and is
    // shared so that the lines can be compared.
    long long high = 1;
    size_t points = 1;
    for (const auto& line : result_.balances) {
        for (long long b : line) high = std::max(high, b);
        points = std::max(points, line.size());
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, left, 24,
         "Balance over the shots of the first players (" +
             std::string(SimulationOptions::aimName(options_.aim)) + " bot, scene " +
             std::to_string(options_.scene) + ")",
         15);
    text(cr, 8, top + 10, std::to_string(high));
    text(cr, 8, h - bottom, "0");
    text(cr, left, h - 12, "shots ->");
    cairo_rectangle(cr, left, top, w - left - right, h - top - bottom);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // One colour for each line drawn; the limit of 4 in the loop must match this table.
    const double colours[][3] = {{0.8, 0.1, 0.1}, {0.1, 0.4, 0.8}, {0.1, 0.6, 0.2}, {0.7, 0.5, 0.0}};
    for (size_t i = 0; i < result_.balances.size() && i < 4; ++i) {
        const auto& line = result_.balances[i];
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        cairo_set_line_width(cr, 2);
        for (size_t j = 0; j < line.size(); ++j) {
            // The plot is 700 wide, so point 100 of 200 lands at 80 + 350 = 430. A line with fewer
            // points than the longest ends further left.
            const double x = left + (w - left - right) * static_cast<double>(j) / static_cast<double>(points);
            // Cairo's y grows downwards, so the height is taken off the bottom edge: half of
            // `high` gives 400 - 40 - 160 = 200.
            const double y =
                h - bottom - (h - top - bottom) * static_cast<double>(line[j]) / static_cast<double>(high);
            if (j == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    // The context goes first, then finishPng writes the surface and drops the last reference to
    // it.
    cairo_destroy(cr);
    return finishPng(surface, path);
}

bool SimulationReport::writeReturnChart(const std::string& path) const {
    // The bars are gathered before anything is drawn because the height of the image depends on
    // their number.
    std::vector<std::pair<std::string, double>> bars{{"long run", result_.longRunReturn()},
                                                     {"with gift", result_.total.ret()}};
    for (const auto& [k, f] : result_.byPhase) bars.emplace_back(k, f.ret());
    for (const auto& [k, f] : result_.byCost) bars.emplace_back("cost " + std::to_string(k), f.ret());
    // Only types that were aimed at get a bar; phases and costs are shown whatever their shots.
    for (const auto& [k, f] : result_.byType)
        if (f.shots > 0) bars.emplace_back("type " + std::to_string(k), f.ret());
    const double rowH = 22, left = 110, right = 60, top = 50;
    const int w = 800;
    // Ten bars give 50 + 220 + 30 = 300; the last 30 leave room for the band label under the bars.
    const int h = static_cast<int>(top + rowH * static_cast<double>(bars.size()) + 30);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The return at the right edge of the plot; bars and band lines must use the same scale to
    // line up.
    const double scaleMax = 1.5;
    const double plotW = w - left - right;
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, 10, 24,
         "Return to player (coins back per coin spent), " +
             std::string(SimulationOptions::aimName(options_.aim)) + " bot, scene " +
             std::to_string(options_.scene),
         15);
    for (size_t i = 0; i < bars.size(); ++i) {
        const double y = top + rowH * static_cast<double>(i);
        // Only the bar's length is capped, not the number beside it: a return of 2.1 fills the
        // full 630 but is still labelled 2.100.
        const double v = std::min(bars[i].second, scaleMax);
        // Green marks a return within the long-run band, limits included, and orange anything
        // outside it. Every bar is held to this band, the new-user phase too, so orange there does
        // not mean that its own floor was missed.
        const bool in = bars[i].second >= kLongRunLow && bars[i].second <= kLongRunHigh;
        cairo_set_source_rgb(cr, in ? 0.2 : 0.85, in ? 0.6 : 0.45, in ? 0.3 : 0.2);
        cairo_rectangle(cr, left, y + 3, plotW * v / scaleMax, rowH - 6);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, 10, y + rowH - 7, bars[i].first, 12);
        char value[32];
        std::snprintf(value, sizeof value, "%.3f", bars[i].second);
        text(cr, left + plotW * v / scaleMax + 4, y + rowH - 7, value, 12);
    }
    // The bands: the long-run band (its lines stand a few points apart, so it is labelled once,
    // below the bars) and the new-user floor (labelled above).
    for (const double band : {kLongRunLow, kLongRunHigh, kNewUserFloor}) {
        // A limit of 0.75 would stand at 110 + 315 = 425. The lines are drawn after the bars, or
        // the bars would cover them, and are partly transparent so the bars show through.
        const double x = left + plotW * band / scaleMax;
        cairo_set_source_rgba(cr, 0, 0, 0.6, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, top - 6);
        cairo_line_to(cr, x, h - 20);
        cairo_stroke(cr);
    }
    char label[32];
    std::snprintf(label, sizeof label, "band %.2f-%.2f", kLongRunLow, kLongRunHigh);
    // Text starts at its x, so the shift of 86 puts this label mostly to the left of the lower
    // band line.
    text(cr, left + plotW * kLongRunLow / scaleMax - 86, h - 8, label, 10);
    std::snprintf(label, sizeof label, "%.2f", kNewUserFloor);
    text(cr, left + plotW * kNewUserFloor / scaleMax - 12, top - 10, label, 10);
    cairo_destroy(cr);
    return finishPng(surface, path);
}
