/*
 * Turns the per-minute CSV files of simulated players into four PNG charts drawn with cairo.
 * ReadStudy gathers the files and parses each into a PlayerSeries; WritePlots takes that list,
 * works out the strategies, legend and longest playing time once, then draws each chart in a block
 * of its own. Chart owns the cairo surface and maps data values to pixels, so the plotting code
 * works in hours, levels and diamonds. WritePlots needs at least one player, which a successful
 * ReadStudy ensures. Failures return false with the reason in `error`.
 */
#include "sim/Plots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace grovanta::sim {

namespace fs = std::filesystem;

// Takes the logarithm from the text, so a number too large for a double still plots. Only the
// first 15 significant digits are parsed; each digit after them adds 1. A 20-digit number starting
// 123456789012345 gives about 14.09 + 5 = 19.09. Empty, zero, overlong or non-digit text gives 0,
// the same as "1".
double Log10OfDigits(const std::string& digits) {
    if (digits.empty() || digits.size() > 100000) return 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0;
    // Leading zeros would use up the 15 digits kept below, and a text of zeros alone has no
    // logarithm.
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    std::string significant = digits.substr(first);
    std::string lead = significant.substr(0, 15);
    double mantissa = std::stod(lead);
    return std::log10(mantissa) + static_cast<double>(significant.size() - lead.size());
}

namespace {

// Splits at every comma with no notion of quotes, so a cell cannot hold a comma itself.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    // getline yields nothing after a final comma: "a,b," would give two cells. Adding the empty
    // third keeps the count equal to the header's.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

// Appends to `player`, so it must be handed a fresh one. On failure the player may be half filled,
// and ReadStudy drops it.
bool ReadPlayer(const fs::path& path, PlayerSeries& player, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = path.string() + ": cannot read it";
        return false;
    }
    std::vector<std::string> header = SplitCsv(line);
    // Cells are found by column name, so the order of columns in the file is free.
    std::map<std::string, size_t> column;
    for (size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
    for (const char* need : {"minute", "strategy", "leaves_per_second", "best_tree"})
        if (!column.count(need)) {
            error = path.string() + ": no column '" + need + "'";
            return false;
        }
    // Diamond sources are whatever columns start with "dia_", so a new one needs no change here:
    // "dia_daily" becomes "daily". Position s means the same source in `sources`, sourceNames and
    // diamondsBySource.
    std::vector<size_t> sources;
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i].rfind("dia_", 0) == 0) {
            sources.push_back(i);
            player.sourceNames.push_back(header[i].substr(4));
        }
    player.file = path.string();
    player.diamondsBySource.assign(sources.size(), 0);
    // The header is row 1 and blank lines count too, so the row in an error message is the line
    // number in the file.
    int row = 1;
    while (std::getline(in, line)) {
        ++row;
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitCsv(line);
        if (cells.size() != header.size()) {
            error = path.string() + ":" + std::to_string(row) + ": " + std::to_string(cells.size()) +
                    " cells, the header has " + std::to_string(header.size());
            return false;
        }
        // stod and stoi throw on text that does not start with a number and on values out of
        // range; both end as the same message.
        try {
            player.hours.push_back(std::stod(cells[column["minute"]]) / 60.0);
            player.bestTree.push_back(std::stoi(cells[column["best_tree"]]));
            // Each row overwrites the one before, so the last row's figures remain. The columns
            // are thus taken as running totals.
            for (size_t s = 0; s < sources.size(); ++s)
                player.diamondsBySource[s] = std::stod(cells[sources[s]]);
        } catch (...) {
            error = path.string() + ":" + std::to_string(row) + ": a cell that is not a number";
            return false;
        }
        player.strategy = cells[column["strategy"]];
        // One push per row to hours, bestTree and this list keeps the three equally long; the
        // plots index them with the same row number.
        player.log10PerSecond.push_back(Log10OfDigits(cells[column["leaves_per_second"]]));
    }
    return true;
}

// The strategies' colours, in a fixed order so every plot agrees.
struct Rgb {
    // Channels run from 0 to 1, as cairo expects.
    double r, g, b;
};
// A strategy outside the table is still drawn, in one shared fallback colour.
Rgb ColourOf(const std::string& strategy) {
    static const std::map<std::string, Rgb> colours = {
        {"idle", {0.55, 0.55, 0.55}},
        {"merge-first", {0.13, 0.47, 0.71}},
        {"upgrade-first", {0.20, 0.63, 0.17}},
        {"video-watcher", {0.89, 0.10, 0.11}},
    };
    auto it = colours.find(strategy);
    return it == colours.end() ? Rgb{0.5, 0.3, 0.6} : it->second;
}

// Known strategies come first in the fixed order, then unknown ones as they first appear; those
// without players are left out. This order becomes that of the legend and the bars.
std::vector<std::string> StrategiesIn(const std::vector<PlayerSeries>& players) {
    static const std::vector<std::string> order = {"idle", "merge-first", "upgrade-first", "video-watcher"};
    std::vector<std::string> found;
    for (const std::string& name : order)
        if (std::any_of(players.begin(), players.end(),
                        [&](const PlayerSeries& p) { return p.strategy == name; }))
            found.push_back(name);
    for (const PlayerSeries& p : players)
        if (std::find(found.begin(), found.end(), p.strategy) == found.end()) found.push_back(p.strategy);
    return found;
}

// The tolerance matters because tick values are built by repeated addition: a tick a hair off 3
// still prints "3", while 2.5 prints "2.5".
std::string Number(double value) {
    char text[32];
    if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Round steps for an axis from 0 (or lo) to hi.
double NiceStep(double span, int ticks) {
    // A span of zero or less has no logarithm to work from.
    if (span <= 0) return 1;
    // Rounds the raw step up to 1, 2, 5 or 10 times a power of ten, so there are at most about
    // `ticks` steps. Span 100 with 6 ticks: raw 16.7, power 10, and 2 * 10 is the first that fits,
    // so 20.
    double raw = span / ticks;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// A chart: a white page, a title, two labelled axes and a plot area.
class Chart {
  public:
    static constexpr int kWidth = 960, kHeight = 600;
    // Margins in pixels around the plot area; the right one is wide because the legend sits there.
    static constexpr double kLeft = 90, kRight = 190, kTop = 60, kBottom = 70;

    // An empty range is widened to 1, so X and Y never divide by zero: a level axis from 1 to 1
    // becomes 1 to 2. Axes runs here, but x tick labels are left to the caller, who picks
    // NumberTicks or NameTicks.
    Chart(const std::string& title, const std::string& xLabel, const std::string& yLabel, double x0,
          double x1, double y0, double y1)
        : x0_(x0), x1_(x1 > x0 ? x1 : x0 + 1), y0_(y0), y1_(y1 > y0 ? y1 : y0 + 1) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        Text(title, kLeft, 34, 20, false);
        Axes(xLabel, yLabel);
    }
    ~Chart() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // A copy would destroy the same cairo handles a second time.
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    // The plot area is 960 - 90 - 190 = 680 pixels wide, so on an axis from 0 to 24 hours, 12
    // lands at 90 + 340 = 430.
    double X(double x) const { return kLeft + (x - x0_) / (x1_ - x0_) * (kWidth - kLeft - kRight); }
    // Flipped, because cairo's y grows downwards: y0 lands at 530, the bottom of the plot area,
    // and y1 at 60, the top.
    double Y(double y) const {
        return kHeight - kBottom - (y - y0_) / (y1_ - y0_) * (kHeight - kTop - kBottom);
    }

    // Takes data coordinates, with `width` in pixels. The shorter list ends the line, but ys needs
    // at least one value whenever xs has one.
    void Line(const std::vector<double>& xs, const std::vector<double>& ys, Rgb colour, double width,
              double alpha) {
        if (xs.empty()) return;
        // Cairo can only narrow a clip, so the save and restore pair is what lets labels and the
        // legend be drawn outside the plot area afterwards.
        cairo_save(cr_);
        Clip();
        cairo_set_source_rgba(cr_, colour.r, colour.g, colour.b, alpha);
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, X(xs[0]), Y(ys[0]));
        for (size_t i = 1; i < xs.size() && i < ys.size(); ++i) cairo_line_to(cr_, X(xs[i]), Y(ys[i]));
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    void Dot(double x, double y, Rgb colour) {
        cairo_save(cr_);
        Clip();
        cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
        cairo_arc(cr_, X(x), Y(y), 3.5, 0, 2 * M_PI);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }

    // Expects from <= to, in data units. Y(to) is the upper edge on the page, which makes the
    // height Y(from) - Y(to) positive. Nothing is clipped here, so the caller's axis must cover
    // the bar.
    void Bar(double x, double width, double from, double to, Rgb colour) {
        cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
        cairo_rectangle(cr_, X(x), Y(to), X(x + width) - X(x), Y(from) - Y(to));
        cairo_fill(cr_);
    }

    void Legend(const std::vector<std::pair<std::string, Rgb>>& entries) {
        double y = kTop + 10;
        for (const auto& [name, colour] : entries) {
            cairo_set_source_rgb(cr_, colour.r, colour.g, colour.b);
            cairo_rectangle(cr_, kWidth - kRight + 20, y - 10, 14, 14);
            cairo_fill(cr_);
            Text(name, kWidth - kRight + 42, y + 2, 13, false);
            y += 24;
        }
    }

    // x and y are in pixels, with y the text's baseline. The source colour stays dark grey
    // afterwards, so whatever draws next must set its own.
    void Text(const std::string& text, double x, double y, double size, bool centred) {
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, text.c_str(), &e);
        // Half the ink width alone would be off by the gap before the first glyph, hence
        // x_bearing.
        cairo_move_to(cr_, centred ? x - e.width / 2 - e.x_bearing : x, y);
        cairo_show_text(cr_, text.c_str());
    }

    bool Write(const std::string& path, std::string& error) {
        cairo_surface_flush(surface_);
        if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }

    // Tick labels of the x axis are the caller's when they are names (bars).
    void NameTicks(const std::vector<std::string>& names, double first, double step) {
        for (size_t i = 0; i < names.size(); ++i)
            Text(names[i], X(first + i * step), kHeight - kBottom + 20, 12, true);
    }

  private:
    // Call it only between cairo_save and cairo_restore, or the clip stays for all later drawing.
    void Clip() {
        cairo_rectangle(cr_, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
        cairo_clip(cr_);
    }

    void Axes(const std::string& xLabel, const std::string& yLabel) {
        cairo_set_line_width(cr_, 1);
        double yStep = NiceStep(y1_ - y0_, 6);
        // Starts at the first multiple of the step at or above y0. The small allowance keeps the
        // top tick when repeated addition lands just past y1.
        for (double y = std::ceil(y0_ / yStep) * yStep; y <= y1_ + 1e-9; y += yStep) {
            cairo_set_source_rgb(cr_, 0.9, 0.9, 0.9);
            cairo_move_to(cr_, kLeft, Y(y));
            cairo_line_to(cr_, kWidth - kRight, Y(y));
            cairo_stroke(cr_);
            // Right-aligns by reckoning 7 pixels a character: "10" starts at 90 - 12 - 14 = 64.
            Text(Number(y), kLeft - 12 - 7 * Number(y).size(), Y(y) + 4, 12, false);
        }
        // Kept in a member for NumberTicks, which runs after the constructor.
        xStep_ = NiceStep(x1_ - x0_, 8);
        cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
        cairo_move_to(cr_, kLeft, kTop);
        cairo_line_to(cr_, kLeft, kHeight - kBottom);
        cairo_line_to(cr_, kWidth - kRight, kHeight - kBottom);
        cairo_stroke(cr_);
        Text(xLabel, (kLeft + kWidth - kRight) / 2, kHeight - 22, 14, true);
        cairo_save(cr_);
        // Moving the origin first makes the text turn about its own place, so it can be drawn at
        // 0, 0 and reads upwards.
        cairo_translate(cr_, 24, (kTop + kHeight - kBottom) / 2);
        cairo_rotate(cr_, -M_PI / 2);
        Text(yLabel, 0, 0, 14, true);
        cairo_restore(cr_);
    }

  public:
    // On a level axis from 1 to 10 the step is 2, so the labels are 2, 4, 6, 8 and 10.
    void NumberTicks() {
        for (double x = std::ceil(x0_ / xStep_) * xStep_; x <= x1_ + 1e-9; x += xStep_)
            Text(Number(x), X(x), kHeight - kBottom + 20, 12, true);
    }

  private:
    double x0_, x1_, y0_, y1_, xStep_ = 1;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Sorts its own copy, so the caller's order is untouched. An even count averages the middle two:
// 1, 2, 5, 8 gives 3.5. Empty input gives NAN; both callers pass at least one value.
double Median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::pair<std::string, Rgb>> LegendOf(const std::vector<std::string>& strategies,
                                                  const std::vector<PlayerSeries>& players) {
    std::vector<std::pair<std::string, Rgb>> entries;
    for (const std::string& s : strategies) {
        size_t n = std::count_if(players.begin(), players.end(),
                                 [&](const PlayerSeries& p) { return p.strategy == s; });
        entries.push_back({s + " (" + std::to_string(n) + ")", ColourOf(s)});
    }
    return entries;
}

// Takes each player's last row as the latest, so rows must be in time order.
double MaxHours(const std::vector<PlayerSeries>& players) {
    double most = 0;
    for (const PlayerSeries& p : players)
        if (!p.hours.empty()) most = std::max(most, p.hours.back());
    return most;
}

// Each player a thin line, each strategy's median a thick one.
void SeriesLines(Chart& chart, const std::vector<PlayerSeries>& players,
                 const std::vector<std::string>& strategies,
                 std::vector<double> (*values)(const PlayerSeries&)) {
    // Drawn first and faint, so the medians lie on top.
    for (const PlayerSeries& p : players) chart.Line(p.hours, values(p), ColourOf(p.strategy), 1, 0.25);
    for (const std::string& s : strategies) {
        std::vector<const PlayerSeries*> group;
        for (const PlayerSeries& p : players)
            if (p.strategy == s) group.push_back(&p);
        // Rows are matched by position, up to the longest player. With 60, 60 and 30 rows, the
        // first 30 medians cover three players and the rest two.
        size_t rows = 0;
        for (const PlayerSeries* p : group) rows = std::max(rows, p->hours.size());
        std::vector<double> xs, ys;
        for (size_t r = 0; r < rows; ++r) {
            std::vector<double> at;
            double hour = 0;
            for (const PlayerSeries* p : group)
                if (r < p->hours.size()) {
                    at.push_back(values(*p)[r]);
                    // The last player holding this row sets the hour, which presumes that the
                    // group's files log the same minutes.
                    hour = p->hours[r];
                }
            xs.push_back(hour);
            ys.push_back(Median(at));
        }
        chart.Line(xs, ys, ColourOf(s), 3, 1);
    }
}

std::vector<double> PerSecondOf(const PlayerSeries& p) { return p.log10PerSecond; }
std::vector<double> BestTreeOf(const PlayerSeries& p) { return {p.bestTree.begin(), p.bestTree.end()}; }

}  // namespace

// Appends to `players`; when a file fails, those read before it stay in the list.
bool ReadStudy(const std::vector<std::string>& folders, std::vector<PlayerSeries>& players,
               std::string& error) {
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        std::error_code ec;
        fs::directory_iterator it(folder, ec), end;
        if (ec) {
            error = folder + ": " + ec.message();
            return false;
        }
        for (; it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("player-", 0) == 0 && it->path().extension() == ".csv")
                files.push_back(it->path());
        }
    }
    // Player order by number, whatever folder a slice wrote it to.
    auto number = [](const fs::path& p) { return std::atoi(p.stem().string().c_str() + 7); };
    // Sorting by the number after the 7 characters of "player-" puts player 2 before player 10,
    // which sorting by name would not.
    std::sort(files.begin(), files.end(),
              [&](const fs::path& a, const fs::path& b) { return number(a) < number(b); });
    for (const fs::path& file : files) {
        PlayerSeries player;
        if (!ReadPlayer(file, player, error)) return false;
        players.push_back(std::move(player));
    }
    if (players.empty()) {
        error = "no player-*.csv in the folders given";
        return false;
    }
    return true;
}

// `written` grows after each saved chart, so on failure it still names the ones finished. The
// folder is not created here.
bool WritePlots(const std::vector<PlayerSeries>& players, const std::string& folder,
                std::vector<std::string>& written, std::string& error) {
    const std::vector<std::string> strategies = StrategiesIn(players);
    const auto legend = LegendOf(strategies, players);
    const double hours = MaxHours(players);
    auto write = [&](Chart& chart, const char* name) {
        std::string path = (fs::path(folder) / name).string();
        if (!chart.Write(path, error)) return false;
        written.push_back(path);
        return true;
    };

    // Starting at 1 keeps the axes from collapsing when every value is 0.
    double topRate = 1, topTree = 1;
    for (const PlayerSeries& p : players) {
        for (double v : p.log10PerSecond) topRate = std::max(topRate, v);
        for (int v : p.bestTree) topTree = std::max(topTree, static_cast<double>(v));
    }
    {
        // The block's end frees this chart's surface before the next chart is made.
        Chart chart("Leaves per second (each line a player, thick: the strategy's median)",
                    "hours of game time", "log10 of leaves per second", 0, hours, 0, std::ceil(topRate));
        chart.NumberTicks();
        SeriesLines(chart, players, strategies, PerSecondOf);
        chart.Legend(legend);
        if (!write(chart, "leaves-per-second.png")) return false;
    }
    {
        Chart chart("Highest tree level reached", "hours of game time", "tree level", 0, hours, 0,
                    topTree + 1);
        chart.NumberTicks();
        SeriesLines(chart, players, strategies, BestTreeOf);
        chart.Legend(legend);
        if (!write(chart, "best-tree.png")) return false;
    }
    {
        // Median hours to first reach each level, over the strategy's players who reached it.
        Chart chart("Time to reach each tree level (median of the players who reached it)", "tree level",
                    "hours of game time", 1, topTree, 0, hours);
        chart.NumberTicks();
        for (const std::string& s : strategies) {
            std::vector<double> xs, ys;
            for (int level = 2; level <= static_cast<int>(topTree); ++level) {
                std::vector<double> when;
                for (const PlayerSeries& p : players) {
                    if (p.strategy != s) continue;
                    // The first row at or above the level counts, so a player who jumps from 3 to
                    // 5 reaches 4 and 5 at the same hour.
                    for (size_t r = 0; r < p.bestTree.size(); ++r)
                        if (p.bestTree[r] >= level) {
                            when.push_back(p.hours[r]);
                            break;
                        }
                }
                // A level nobody of this strategy reached gets no point. High levels may rest on
                // fewer, faster players, so the curve can fall as well as rise.
                if (when.empty()) continue;
                xs.push_back(level);
                ys.push_back(Median(when));
            }
            chart.Line(xs, ys, ColourOf(s), 2, 1);
            // A line through a single point draws nothing, so the dots keep a strategy visible
            // that reached just one level.
            for (size_t i = 0; i < xs.size(); ++i) chart.Dot(xs[i], ys[i], ColourOf(s));
        }
        chart.Legend(legend);
        if (!write(chart, "time-to-level.png")) return false;
    }
    {
        // Stacked bars: the mean diamonds a player of each strategy gained, by source.
        std::vector<std::string> sources = players.front().sourceNames;
        std::vector<std::vector<double>> mean(strategies.size(), std::vector<double>(sources.size(), 0));
        double top = 1;
        for (size_t si = 0; si < strategies.size(); ++si) {
            int n = 0;
            for (const PlayerSeries& p : players) {
                // Source names come from the first player and figures are added by position, so
                // the files need their dia_ columns in the same order. A player with a different
                // number of them is left out of both the sum and n.
                if (p.strategy != strategies[si] || p.diamondsBySource.size() != sources.size()) continue;
                ++n;
                for (size_t k = 0; k < sources.size(); ++k) mean[si][k] += p.diamondsBySource[k];
            }
            double sum = 0;
            // Turns the sums into means in place while adding up the bar's height; max(n, 1)
            // avoids dividing by zero when no player counted.
            for (double& v : mean[si]) sum += (v /= std::max(n, 1));
            top = std::max(top, sum);
        }
        Chart chart("Diamonds gained by source (mean per player, by the end)", "strategy", "diamonds", 0,
                    static_cast<double>(strategies.size()), 0, top * 1.1);
        // Each strategy has one unit of the x axis, its bar running from si + 0.2 to si + 0.8, so
        // names centred at 0.5, 1.5 and so on sit under the middles.
        chart.NameTicks(strategies, 0.5, 1);
        static const Rgb palette[] = {{0.98, 0.60, 0.00}, {0.12, 0.47, 0.71}, {0.60, 0.31, 0.64},
                                      {0.89, 0.10, 0.11}, {0.20, 0.63, 0.17}, {0.55, 0.55, 0.55}};
        std::vector<std::pair<std::string, Rgb>> keys;
        // The palette repeats after six sources; the bars below use the same k % 6, so key and bar
        // agree.
        for (size_t k = 0; k < sources.size(); ++k) keys.push_back({sources[k], palette[k % 6]});
        for (size_t si = 0; si < strategies.size(); ++si) {
            double base = 0;
            for (size_t k = 0; k < sources.size(); ++k) {
                // `base` is the top of the stack so far: means of 10 and 5 draw 0 to 10, then 10
                // to 15.
                chart.Bar(si + 0.2, 0.6, base, base + mean[si][k], palette[k % 6]);
                base += mean[si][k];
            }
        }
        chart.Legend(keys);
        if (!write(chart, "diamonds-by-source.png")) return false;
    }
    return true;
}

}  // namespace grovanta::sim
