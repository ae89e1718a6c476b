#include "engine/physics/PhysicsGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int kWideCells = 64;      // a shape covering more cells than this goes to the wide list
constexpr float kMaxCoord = 1.0e6f; // beyond this the grid does not answer

// Cells are centred on whole coordinates: cell i holds [i - 0.5, i + 0.5).
int CellOf(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
int LastCellOf(float hi) { return static_cast<int>(std::ceil(hi + 0.5f)) - 1; }

std::uint64_t Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

std::size_t Hash(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
}

} // namespace

bool PhysicsGrid::Admits(bool enabled, bool trigger, const GameObject& go, const Rigidbody2D* rb,
                         unsigned layerMask, bool hitTriggers) {
    if (!enabled || (trigger && !hitTriggers)) return false;
    const int layer = go.layer();
    if (!((layerMask >> (layer >= 0 && layer < 32 ? layer : 0)) & 1u)) return false;
    if (go.destroyed() || !go.activeInHierarchy()) return false;
    return !rb || rb->simulated();
}

// ---- membership ---------------------------------------------------------------------------------

bool PhysicsGrid::Bounds(Entry& e) const {
    const b2Transform& xf = e.body->GetTransform();
    if (e.circle) {
        const b2Vec2 p = b2Mul(xf, b2Vec2(e.lx0, e.ly0));
        e.lox = p.x - e.radius;
        e.loy = p.y - e.radius;
        e.hix = p.x + e.radius;
        e.hiy = p.y + e.radius;
        e.box = false;
    } else {
        // The corners as Box2D places the polygon's vertices.
        b2Vec2 lo = b2Mul(xf, b2Vec2(e.lx0, e.ly0)), hi = lo;
        for (const b2Vec2 v : {b2Vec2(e.lx1, e.ly0), b2Vec2(e.lx1, e.ly1), b2Vec2(e.lx0, e.ly1)}) {
            const b2Vec2 w = b2Mul(xf, v);
            lo = b2Min(lo, w);
            hi = b2Max(hi, w);
        }
        e.lox = lo.x;
        e.loy = lo.y;
        e.hix = hi.x;
        e.hiy = hi.y;
        // Unturned, a box's bounds are the shape itself.
        e.box = e.aligned && xf.q.s == 0.0f && xf.q.c == 1.0f;
    }
    const bool far = !(std::fabs(e.lox) < kMaxCoord && std::fabs(e.hix) < kMaxCoord &&
                       std::fabs(e.loy) < kMaxCoord && std::fabs(e.hiy) < kMaxCoord);
    if (far) {
        e.wide = true;
        return false;
    }
    // A walker keeps its cells for many steps: whether the bounds still fall in them is cheaper
    // to ask than which cells they fall in (the same sums as CellOf and LastCellOf).
    if (!e.wide) {
        const float lx = e.lox + 0.5f, ly = e.loy + 0.5f, hx = e.hix + 0.5f, hy = e.hiy + 0.5f;
        const float x0 = float(e.x0), y0 = float(e.y0), x1 = float(e.x1), y1 = float(e.y1);
        if (lx >= x0 && lx < x0 + 1 && ly >= y0 && ly < y0 + 1 && hx > x1 && hx <= x1 + 1 && hy > y1 &&
            hy <= y1 + 1)
            return true;
    }
    e.x0 = CellOf(e.lox);
    e.y0 = CellOf(e.loy);
    e.x1 = std::max(e.x0, LastCellOf(e.hix));
    e.y1 = std::max(e.y0, LastCellOf(e.hiy));
    e.wide = static_cast<long long>(e.x1 - e.x0 + 1) * (e.y1 - e.y0 + 1) > kWideCells;
    return false;
}

// The shape in its body's space: a circle's centre and radius, or a polygon's corners.
void PhysicsGrid::ReadShape(Entry& e) {
    const b2Shape* shape = e.fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        e.circle = true;
        e.radius = c->m_radius;
        e.lx0 = c->m_p.x;
        e.ly0 = c->m_p.y;
        return;
    }
    // The world's polygons are boxes (BoxCollider2D). A box of a shared body is placed and turned
    // in the body's space: only an unturned one is its own bounds.
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    b2Vec2 lo = poly->m_vertices[0], hi = lo;
    for (int i = 1; i < poly->m_count; ++i) {
        lo = b2Min(lo, poly->m_vertices[i]);
        hi = b2Max(hi, poly->m_vertices[i]);
    }
    bool aligned = poly->m_count == 4;
    for (int i = 0; i < poly->m_count && aligned; ++i) {
        const b2Vec2 v = poly->m_vertices[i];
        aligned = (v.x == lo.x || v.x == hi.x) && (v.y == lo.y || v.y == hi.y);
    }
    e.circle = false;
    e.aligned = aligned;
    e.lx0 = lo.x;
    e.ly0 = lo.y;
    e.lx1 = hi.x;
    e.ly1 = hi.y;
}

// Room for the crowded cells of a level's crowds (14 K entries beyond the cells' own) from the start:
// the first crowd forms in the middle of play.
PhysicsGrid::PhysicsGrid() { mBlocks.reserve(1024); }

std::uint32_t PhysicsGrid::Add(b2Fixture* fixture, Collider2D* collider, Rigidbody2D* rigidbody) {
    std::uint32_t id;
    if (!mFree.empty()) {
        id = mFree.back();
        mFree.pop_back();
    } else {
        id = static_cast<std::uint32_t>(mEntries.size());
        mEntries.emplace_back();
    }
    Entry& e = mEntries[id];
    e = Entry{};
    e.fixture = fixture;
    e.collider = collider;
    e.gameObject = &collider->gameObject();
    e.rigidbody = rigidbody;
    e.enabled = collider->enabled();
    e.trigger = fixture->IsSensor();
    e.body = fixture->GetBody();
    ReadShape(e);
    Bounds(e);
    Link(id, CellsOf(e));
    return id;
}

void PhysicsGrid::Move(std::uint32_t id) {
    Entry& e = mEntries[id];
    const Cells old = CellsOf(e);
    if (Bounds(e)) return; // in the cells it was in
    Relink(id, old);
}

void PhysicsGrid::Reshape(std::uint32_t id) {
    Entry& e = mEntries[id];
    const Cells old = CellsOf(e);
    ReadShape(e);
    Bounds(e);
    Relink(id, old);
}

void PhysicsGrid::Relink(std::uint32_t id, const Cells& old) {
    const Cells now = CellsOf(mEntries[id]);
    if (old.wide || now.wide) {
        if (old.wide && now.wide) return;
        Unlink(id, old);
        Link(id, now);
        return;
    }
    if (old.x0 == now.x0 && old.y0 == now.y0 && old.x1 == now.x1 && old.y1 == now.y1) return;
    auto covers = [](const Cells& r, int x, int y) {
        return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
    };
    // A walker crossing a cell edge leaves a row or column of cells and enters one: only those
    // change (the cells of both places keep it).
    for (int y = old.y0; y <= old.y1; ++y)
        for (int x = old.x0; x <= old.x1; ++x)
            if (!covers(now, x, y)) LeaveCell(CellAt(x, y), id);
    for (int y = now.y0; y <= now.y1; ++y)
        for (int x = now.x0; x <= now.x1; ++x)
            if (!covers(old, x, y)) JoinCell(CellAt(x, y), id);
}

void PhysicsGrid::Remove(std::uint32_t id) {
    Unlink(id, CellsOf(mEntries[id]));
    mEntries[id].fixture = nullptr;
    mFree.push_back(id);
}

void PhysicsGrid::Link(std::uint32_t id, const Cells& e) {
    if (e.wide) {
        mWide.push_back(id);
        return;
    }
    for (int y = e.y0; y <= e.y1; ++y)
        for (int x = e.x0; x <= e.x1; ++x)
            JoinCell(CellAt(x, y), id);
}

void PhysicsGrid::JoinCell(Cell& c, std::uint32_t id) {
    if (c.count < Cell::kInline) {
        c.ids[c.count++] = id;
        return;
    }
    if (c.overflow < 0 || mBlocks[static_cast<std::size_t>(c.overflow)].count == Block::kIds) {
        const std::int32_t block = NewBlock();
        mBlocks[static_cast<std::size_t>(block)].next = c.overflow;
        c.overflow = block;
    }
    Block& head = mBlocks[static_cast<std::size_t>(c.overflow)];
    head.ids[head.count++] = id;
}

std::int32_t PhysicsGrid::NewBlock() {
    if (mFreeBlock >= 0) {
        const std::int32_t block = mFreeBlock;
        mFreeBlock = mBlocks[static_cast<std::size_t>(block)].next;
        mBlocks[static_cast<std::size_t>(block)] = Block{};
        return block;
    }
    mBlocks.emplace_back();
    return static_cast<std::int32_t>(mBlocks.size() - 1);
}

void PhysicsGrid::Unlink(std::uint32_t id, const Cells& e) {
    if (e.wide) {
        auto it = std::find(mWide.begin(), mWide.end(), id);
        if (it != mWide.end()) {
            *it = mWide.back();
            mWide.pop_back();
        }
        return;
    }
    for (int y = e.y0; y <= e.y1; ++y)
        for (int x = e.x0; x <= e.x1; ++x)
            LeaveCell(CellAt(x, y), id);
}

void PhysicsGrid::LeaveCell(Cell& c, std::uint32_t id) {
    // The hole is filled with the newest entry: the last of the newest block, or of the inline ones.
    std::uint32_t* hole = nullptr;
    for (std::uint32_t i = 0; i < c.count && !hole; ++i)
        if (c.ids[i] == id) hole = &c.ids[i];
    for (std::int32_t b = c.overflow; b >= 0 && !hole; b = mBlocks[static_cast<std::size_t>(b)].next) {
        Block& block = mBlocks[static_cast<std::size_t>(b)];
        for (std::uint32_t i = 0; i < block.count && !hole; ++i)
            if (block.ids[i] == id) hole = &block.ids[i];
    }
    if (!hole) return;
    if (c.overflow < 0) {
        *hole = c.ids[--c.count];
        return;
    }
    Block& head = mBlocks[static_cast<std::size_t>(c.overflow)];
    *hole = head.ids[--head.count];
    if (head.count > 0) return;
    const std::int32_t emptied = c.overflow;
    c.overflow = head.next;
    head.next = mFreeBlock;
    mFreeBlock = emptied;
}

const PhysicsGrid::Cell* PhysicsGrid::FindCell(int x, int y) const {
    if (mTable.empty()) return nullptr;
    const std::uint64_t key = Key(x, y);
    const std::size_t mask = mTable.size() - 1;
    for (std::size_t i = Hash(key) & mask; mTable[i].used; i = (i + 1) & mask)
        if (mTable[i].key == key) return &mTable[i];
    return nullptr;
}

void PhysicsGrid::Grow(std::size_t slots) {
    std::vector<Cell> table(slots);
    const std::size_t mask = table.size() - 1;
    for (const Cell& c : mTable) {
        if (!c.used) continue;
        std::size_t j = Hash(c.key) & mask;
        while (table[j].used)
            j = (j + 1) & mask;
        table[j] = c;
    }
    mTable.swap(table);
}

PhysicsGrid::Cell& PhysicsGrid::CellAt(int x, int y) {
    if (mSpanX1 < mSpanX0) {
        mSpanX0 = mSpanX1 = x;
        mSpanY0 = mSpanY1 = y;
    } else if (x < mSpanX0 || x > mSpanX1 || y < mSpanY0 || y > mSpanY1) {
        mSpanX0 = std::min(mSpanX0, x);
        mSpanX1 = std::max(mSpanX1, x);
        mSpanY0 = std::min(mSpanY0, y);
        mSpanY1 = std::max(mSpanY1, y);
        // Room for every cell of the span at most half full (up to 256 K slots, 8 MB; a span
        // beyond that grows as its cells come).
        constexpr long long kMostSlots = 1 << 18;
        const long long cells = static_cast<long long>(mSpanX1 - mSpanX0 + 1) * (mSpanY1 - mSpanY0 + 1);
        if (cells * 2 <= kMostSlots && static_cast<long long>(mTable.size()) < cells * 2) {
            std::size_t slots = 64;
            while (static_cast<long long>(slots) < cells * 2)
                slots *= 2;
            Grow(slots);
        }
    }
    // At most half the slots are ever taken.
    if ((mUsed + 1) * 2 > mTable.size()) Grow(std::max<std::size_t>(64, mTable.size() * 2));
    const std::uint64_t key = Key(x, y);
    const std::size_t mask = mTable.size() - 1;
    std::size_t i = Hash(key) & mask;
    for (; mTable[i].used; i = (i + 1) & mask)
        if (mTable[i].key == key) return mTable[i];
    mTable[i].used = true;
    mTable[i].key = key;
    ++mUsed;
    return mTable[i];
}

// ---- line casts ---------------------------------------------------------------------------------

struct PhysicsGrid::Cast {
    PhysicsGrid& grid;
    b2Vec2 p1, p2, d;
    float length;
    Vector2 back;
    unsigned mask;
    bool hitTriggers;
    RaycastHit2D* out;
    int capacity;
    int count = 0;

    // Full, and nothing from fraction t on can be nearer than the farthest hit kept.
    bool Done(float t) const { return count == capacity && out[capacity - 1].fraction < t; }

    void Visit(int x, int y) {
        const Cell* c = grid.FindCell(x, y);
        if (!c) return;
        for (std::uint32_t i = 0; i < c->count; ++i)
            Test(c->ids[i]);
        for (std::int32_t b = c->overflow; b >= 0; b = grid.mBlocks[static_cast<std::size_t>(b)].next) {
            const Block& block = grid.mBlocks[static_cast<std::size_t>(b)];
            for (std::uint32_t i = 0; i < block.count; ++i)
                Test(block.ids[i]);
        }
    }

    void Test(std::uint32_t id) {
        Entry& e = grid.mEntries[id];
        if (e.stamp == grid.mStamp) return;
        e.stamp = grid.mStamp;
        float fraction;
        Vector2 normal;
        const bool holdsStart = p1.x >= e.lox && p1.x <= e.hix && p1.y >= e.loy && p1.y <= e.hiy;
        if (e.box ? Slab(e, fraction, normal) : Shape(e, fraction, normal)) {
        } else if (holdsStart && (e.box || e.fixture->TestPoint(p1))) {
            fraction = 0;
            normal = back;
        } else {
            return;
        }
        if (count == capacity && fraction >= out[capacity - 1].fraction) return;
        if (!Admits(e.enabled, e.trigger, *e.gameObject, e.rigidbody, mask, hitTriggers)) return;
        if (count == capacity) --count; // the farthest makes room
        int i = count;
        while (i > 0 && out[i - 1].fraction > fraction) {
            out[i] = out[i - 1];
            --i;
        }
        const Vector2 point =
            fraction == 0 ? Vector2{p1.x, p1.y} : Vector2{p1.x + fraction * d.x, p1.y + fraction * d.y};
        out[i] = RaycastHit2D{e.collider, e.gameObject, point, normal, fraction * length, fraction};
        ++count;
    }

    // The ray against an unturned box, edge by edge as Box2D's polygon cast does (bottom, right,
    // top, left): a line that starts inside enters no edge and is left to the point test.
    bool Slab(const Entry& e, float& fraction, Vector2& normal) const {
        float lower = 0, upper = 1;
        int index = -1;
        const float num[4] = {p1.y - e.loy, e.hix - p1.x, e.hiy - p1.y, p1.x - e.lox};
        const float den[4] = {-d.y, d.x, d.y, -d.x};
        for (int i = 0; i < 4; ++i) {
            if (den[i] == 0.0f) {
                if (num[i] < 0.0f) return false;
            } else if (den[i] < 0.0f && num[i] < lower * den[i]) {
                lower = num[i] / den[i];
                index = i;
            } else if (den[i] > 0.0f && num[i] < upper * den[i]) {
                upper = num[i] / den[i];
            }
            if (upper < lower) return false;
        }
        if (index < 0) return false;
        static const Vector2 normals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        fraction = lower;
        normal = normals[index];
        return true;
    }

    bool Shape(const Entry& e, float& fraction, Vector2& normal) const {
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p2;
        input.maxFraction = 1;
        b2RayCastOutput hit;
        if (!e.fixture->RayCast(&hit, input, 0)) return false;
        fraction = hit.fraction;
        normal = {hit.normal.x, hit.normal.y};
        return true;
    }

    // The cells the segment passes, nearest first, each shifted by (ox, oy); stops once nothing
    // further on can be nearer than what the buffer holds.
    void Walk(float eps, int ox, int oy) {
        const float e = eps / length;
        const float ux = p1.x + 0.5f, uy = p1.y + 0.5f;
        int cx = static_cast<int>(std::floor(ux - e * d.x)), cy = static_cast<int>(std::floor(uy - e * d.y));
        const int ex = static_cast<int>(std::floor(ux + (1 + e) * d.x));
        const int ey = static_cast<int>(std::floor(uy + (1 + e) * d.y));
        const int sx = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0), sy = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
        constexpr float kNever = std::numeric_limits<float>::infinity();
        float nextX = sx > 0 ? (float(cx + 1) - ux) / d.x : (sx < 0 ? (float(cx) - ux) / d.x : kNever);
        float nextY = sy > 0 ? (float(cy + 1) - uy) / d.y : (sy < 0 ? (float(cy) - uy) / d.y : kNever);
        const float stepX = sx != 0 ? 1.0f / std::fabs(d.x) : kNever;
        const float stepY = sy != 0 ? 1.0f / std::fabs(d.y) : kNever;
        const int steps = std::abs(ex - cx) + std::abs(ey - cy);
        float t = -e;
        for (int i = 0; i <= steps; ++i) {
            if (Done(t - e)) return;
            Visit(cx + ox, cy + oy);
            if (cx == ex) nextX = kNever; // rounding must not step past the last column or row
            if (cy == ey) nextY = kNever;
            if (nextX < nextY - e) {
                t = nextX;
                cx += sx;
                nextX += stepX;
            } else {
                // Through a cell corner (crossings within eps), the line touches all four cells
                // there: a diagonal probe from a tile centre grazes the corners of the tiles beside it.
                if (nextX <= nextY + e) Visit(cx + sx + ox, cy + oy);
                t = nextY;
                cy += sy;
                nextY += stepY;
            }
        }
    }

    // Every cell that the box [lo, hi] touches.
    void Box(float lox, float loy, float hix, float hiy) {
        for (int y = CellOf(loy); y <= CellOf(hiy); ++y)
            for (int x = CellOf(lox); x <= CellOf(hix); ++x)
                Visit(x, y);
    }
};

bool PhysicsGrid::Linecast(Vector2 start, Vector2 end, unsigned layerMask, bool hitTriggers,
                           RaycastHit2D* out, int capacity, int& count) {
    count = 0;
    const float reach =
        std::max({std::fabs(start.x), std::fabs(start.y), std::fabs(end.x), std::fabs(end.y)});
    if (!(reach < kMaxCoord)) return false; // also NaN
    const b2Vec2 d(end.x - start.x, end.y - start.y);
    const float length = d.Length();
    if (length <= 1e-6f) return false;
    if (++mStamp == 0) {
        for (auto& e : mEntries)
            e.stamp = 0;
        mStamp = 1;
    }
    Cast cast{*this,
              {start.x, start.y},
              {end.x, end.y},
              d,
              length,
              {-d.x / length, -d.y / length},
              layerMask,
              hitTriggers,
              out,
              capacity};
    for (std::size_t i = 0; i < mWide.size(); ++i)
        cast.Test(mWide[i]);

    // Points on a cell border belong to the cell above it; the cells just around the two ends are
    // visited as well, so that a shape holding the start or ending at the end on a border is found.
    const float eps = 1e-4f + reach * 1e-6f;
    cast.Box(start.x - eps, start.y - eps, start.x + eps, start.y + eps);

    // The cells along the line, nearest first (the line stretched by eps at both ends). A straight
    // line on a cell border touches the faces on both sides of it: the column (or row) beside it
    // is walked too.
    cast.Walk(eps, 0, 0);
    const float ux = start.x + 0.5f, uy = start.y + 0.5f;
    if (d.x == 0.0f) {
        if (ux - std::floor(ux) < eps) cast.Walk(eps, -1, 0);
        if (std::ceil(ux) - ux < eps) cast.Walk(eps, 1, 0);
    }
    if (d.y == 0.0f) {
        if (uy - std::floor(uy) < eps) cast.Walk(eps, 0, -1);
        if (std::ceil(uy) - uy < eps) cast.Walk(eps, 0, 1);
    }
    const float e = eps / length;
    if (!cast.Done(1 - e)) cast.Box(end.x - eps, end.y - eps, end.x + eps, end.y + eps);
    count = cast.count;
    return true;
}

} // namespace engine
