/*
 * Puts a finished check report into words, as one line or as a full listing. Both start from
 * Passed() and tell a level without a way out from one that has a way out but also faults. Neither
 * changes the report, so they can be called in either order and repeatedly.
 */
#include "levelc/CheckReport.h"

#include <ostream>

namespace levelc {

std::string CheckReport::Summary() const {
    std::string s = title + " " + std::to_string(width) + "x" + std::to_string(height) + ": ";
    // A failed level shows its first problem, and ", ..." stands for the others, so the order in
    // which the checker adds problems decides what is seen here.
    if (!Passed()) {
        s += finishable ? "has faults" : "cannot be finished";
        if (!problems.empty()) s += " (" + problems.front() + (problems.size() > 1 ? ", ..." : "") + ")";
        return s;
    }
    int reachable = 0;
    for (const Exit& e : exits)
        reachable += e.reachable ? 1 : 0;
    // The count is that of the plan's lines, which include the start and the lines about picking
    // up keys.
    s += "finishable in " + std::to_string(plan.size()) + " steps; " + std::to_string(reachable) + " of " +
         std::to_string(exits.size()) + " exits reachable; " + std::to_string(planKeys) + " keys used; " +
         std::to_string(unreachable.size()) + " items out of reach";
    return s;
}

void CheckReport::Print(std::ostream& out) const {
    out << title << " (" << width << "x" << height << ")\n";
    out << "  start: " << (hasStart ? start.Text() : "none") << "\n";
    out << "  verdict: "
        << (Passed()     ? "finishable"
            : finishable ? "finishable, but with faults"
                         : "cannot be finished")
        << "\n";
    // The plan is filled when an exit is reached, so a level that cannot be finished skips this
    // part.
    if (!plan.empty()) {
        out << "  way out:\n";
        for (std::size_t i = 0; i < plan.size(); ++i)
            out << "    " << i + 1 << ". " << plan[i] << "\n";
    }
    out << "  exits:\n";
    if (exits.empty()) out << "    none\n";
    for (const Exit& e : exits)
        out << "    " << e.cell.Text() << " exit " << e.tile << " to level " << e.target << ": "
            << (e.reachable ? "reachable" : "not reachable") << "\n";
    out << "  keys: " << keysOnMap << " on the map, " << planKeys << " used on the way out\n";
    out << "  doors: " << doorsOnMap << " on the map, " << planDoors << " opened on the way out\n";
    out << "  items out of reach:";
    // The list stays on one line, its entries closed by semicolons: " key (3,4); food (5,6) (by
    // shooting);".
    if (unreachable.empty()) out << " none";
    for (const Item& i : unreachable)
        out << " " << RoleName(i.role) << " " << i.cell.Text() << (i.byShooting ? " (by shooting)" : "")
            << ";";
    out << "\n";
    for (const std::string& p : problems)
        out << "  fault: " << p << "\n";
    for (const std::string& n : notes)
        out << "  note: " << n << "\n";
    out << "  situations explored: " << states << "\n";
}

} // namespace levelc
