#include "engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixture.h"

using engine::Object;
using engine::Quat;
using engine::Ref;
using engine::Scene;
using engine::Transform;
using engine::Vec3;

namespace {

// The world pose composed afresh from the local values up the chain, in the
// same arithmetic as the transform's own composition.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
Pose composed(const Object& o) {
    const Transform& t = o.transform();
    if (!o.parent()) return {t.local_position(), t.local_rotation(), t.local_scale()};
    const Pose up = composed(*o.parent());
    return {up.position + up.rotation.rotate(t.local_position().scaled(up.scale)),
            up.rotation * t.local_rotation(), up.scale.scaled(t.local_scale())};
}

bool same_bits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_follows(const Object& o) {
    SCOPED_TRACE(o.name());
    const Pose want = composed(o);
    const Transform& t = o.transform();
    EXPECT_EQ(t.position(), want.position);
    EXPECT_EQ(t.rotation(), want.rotation);
    EXPECT_EQ(t.lossy_scale(), want.scale);
    EXPECT_EQ(t.transform_point({1, 2, 3}),
              want.position + want.rotation.rotate(Vec3{1, 2, 3}.scaled(want.scale)));
}

}  // namespace

TEST(Transforms, AWorldPoseFollowsEveryChangeOfItselfAndOfEachAncestor) {
    // bus -> body -> door and body -> mirror; another object to copy poses from.
    engine_test::SceneFixture f;
    std::vector<Ref<Object>> all;
    f.load([&](Scene& s) {
        Object& bus = s.create("bus");
        Object& body = bus.add_child("body");
        Object& door = body.add_child("door");
        Object& mirror = body.add_child("mirror");
        Object& stop = s.create("stop");
        stop.transform().set_position({40, 1, -7});
        stop.transform().set_rotation(Quat::euler(0, 35, 0));
        body.transform().set_local_position({0, 1.2f, 0.5f});
        door.transform().set_local_position({1.3f, -0.4f, 3});
        mirror.transform().set_local_position({-1.4f, 0.8f, 5});
        all = {&bus, &body, &door, &mirror, &stop};
    });
    Object& stop = *all[4];
    using Change = std::function<void(Transform&)>;
    const std::vector<std::pair<std::string, Change>> changes = {
        {"local position",
         [](Transform& t) {
             t.set_local_position({2, -1, 7});
         }},
        {"local rotation", [](Transform& t) { t.set_local_rotation(Quat::euler(10, 80, -5)); }},
        {"local scale",
         [](Transform& t) {
             t.set_local_scale({2, 0.5f, 1.5f});
         }},
        {"world position",
         [](Transform& t) {
             t.set_position({-30, 2, 11});
         }},
        {"world rotation", [](Transform& t) { t.set_rotation(Quat::euler(0, -120, 3)); }},
        {"pose of another", [&](Transform& t) { t.set_pose_from(stop.transform()); }},
        {"world pose",
         [](Transform& t) {
             t.set_pose({-30, 2, 11}, Quat::euler(0, -120, 3));
         }},
    };
    for (std::size_t moved = 0; moved < 4; ++moved) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(all[moved]->name() + " " + what);
            // Every pose read (and so kept) before the change.
            std::vector<std::uint64_t> versions;
            for (const Ref<Object>& o : all) {
                (void)o->transform().position();
                versions.push_back(o->transform().version());
            }
            change(all[moved]->transform());
            for (std::size_t i = 0; i < all.size(); ++i) {
                expect_follows(*all[i]);
                // The version tells the physics who moved: the object and all below it.
                bool below = false;
                for (const Object* o = all[i].get(); o; o = o->parent())
                    below |= o == all[moved].get();
                EXPECT_EQ(all[i]->transform().version() > versions[i], below) << all[i]->name();
            }
        }
    }
    // A world placement lands where it was asked, under a moved, turned and
    // scaled parent.
    Transform& door = all[2]->transform();
    door.set_position({5, 6, 7});
    EXPECT_NEAR((door.position() - Vec3{5, 6, 7}).length(), 0, 1e-4f);
}

TEST(Transforms, ASetPoseLeavesWhatPositionThenRotationLeaveWithOneVersionStep) {
    // Physics writes a moving body's pose with set_pose; the game's story must not
    // depend on which of the two ways wrote it, so the values are the same bits.
    engine_test::SceneFixture f;
    std::vector<Ref<Object>> pair;
    f.load([&](Scene& s) {
        for (const char* name : {"a", "b"}) {
            Object& parent = s.create(std::string("parent ") + name);
            parent.transform().set_position({3, -2, 40});
            parent.transform().set_rotation(Quat::euler(5, 70, -10));
            parent.transform().set_local_scale({1.5f, 0.5f, 2});
            Object& child = parent.add_child(name);
            child.add_child("wheel");
            pair.emplace_back(&child);
        }
    });
    Transform& a = pair[0]->transform();
    Transform& b = pair[1]->transform();
    const Vec3 at{-12.25f, 0.8f, 7.5f};
    const Quat turn = Quat::euler(0, 151, 2);
    a.set_position(at);
    a.set_rotation(turn);
    const std::uint64_t before = b.version();
    const std::uint64_t wheel_before = pair[1]->child(0).transform().version();
    b.set_pose(at, turn);
    EXPECT_EQ(b.local_position(), a.local_position());
    EXPECT_EQ(b.local_rotation(), a.local_rotation());
    EXPECT_EQ(b.position(), a.position());
    EXPECT_EQ(b.rotation(), a.rotation());
    EXPECT_EQ(b.version(), before + 1);
    EXPECT_EQ(pair[1]->child(0).transform().version(), wheel_before + 1);
}

TEST(Transforms, EveryReaderSeesEveryWriteAboveItHoweverReadsAndWritesInterleave) {
    // Writes stop at a subtree nobody read since the last one, so the faults hide
    // in the order of reads and writes: a write below a half-read chain, two writes
    // in a row, a child made under an unread parent. A fixed random walk of writes,
    // reads and new children over a small tree is checked against the composition
    // worked out afresh, and every read against the writes since that object's last.
    engine_test::SceneFixture f;
    std::vector<Ref<Object>> all;
    f.load([&](Scene& s) {
        Object& bus = s.create("bus");
        Object& body = bus.add_child("body");
        all = {&bus, &body, &body.add_child("door"), &bus.add_child("wheel"), &s.create("stop")};
    });
    std::vector<std::uint64_t> seen;
    for (const Ref<Object>& o : all) seen.push_back(o->transform().version());
    std::vector<bool> written_since(all.size(), false);
    std::uint32_t random = 12345;
    const auto next = [&](std::uint32_t n) {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) % n;
    };
    for (int op = 0; op < 4000; ++op) {
        const std::size_t i = next(static_cast<std::uint32_t>(all.size()));
        Object& o = *all[i];
        SCOPED_TRACE("op " + std::to_string(op) + " on " + o.name());
        const std::uint32_t kind = next(10);
        if (kind < 4) {
            const float v = static_cast<float>(next(100)) * 0.1f;
            if (kind == 0) o.transform().set_local_position({v, 1, -v});
            if (kind == 1) o.transform().set_local_rotation(Quat::euler(v, 3 * v, 1));
            if (kind == 2) o.transform().set_position({-v, v, 2});
            if (kind == 3) o.transform().set_local_scale({1 + v * 0.1f, 1, 0.5f});
            // The object and everything below it moved.
            for (std::size_t k = 0; k < all.size(); ++k) {
                for (const Object* up = all[k].get(); up; up = up->parent())
                    if (up == &o) written_since[k] = true;
            }
        } else if (kind < 9) {
            const std::uint64_t v = o.transform().version();
            EXPECT_EQ(v != seen[i], written_since[i]);
            EXPECT_GE(v, seen[i]);
            if (kind < 7) expect_follows(o);
            seen[i] = v;
            written_since[i] = false;
        } else if (all.size() < 24) {
            Object& child = o.add_child(o.name() + "+");
            all.emplace_back(&child);
            seen.push_back(child.transform().version());
            written_since.push_back(false);
        }
    }
}

TEST(Transforms, UnderAGroupAtTheOriginAPlacementLeavesTheBitsTheWholeArithmeticLeaves) {
    // A group at the origin (the level's traffic) lets its children's positions
    // skip the arithmetic, which is exact only for finite, nonzero components: a
    // zero may come out with the other sign, an infinity as NaN. Each placement is
    // checked bit by bit against the whole arithmetic, read back kept (the write
    // composes at once) and afresh (after a write above), under a group at the
    // origin and under one that is there only by value (-0).
    engine_test::SceneFixture f;
    std::vector<Ref<Object>> groups;
    f.load([&](Scene& s) {
        Object& traffic = s.create("traffic");
        Object& minus_zero = s.create("group at -0");
        minus_zero.transform().set_local_position({-0.0f, 0, 0});
        for (Object* group : {&traffic, &minus_zero}) {
            group->add_child("car").add_child("wheel");
            groups.emplace_back(group);
        }
    });
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec3> placements = {
        {361.938f, 0.8f, 385.148f},
        {0, 0.8f, 343},
        {-0.0f, 0.8f, 343},
        {12, -0.0f, 0},
        {1e-42f, -3, 5},
        {inf, 0.8f, 343},
        {-7, 2, -0.0f},
    };
    for (const Ref<Object>& group : groups) {
        Transform& car = group->child(0).transform();
        for (const Vec3& at : placements) {
            for (const bool kept : {true, false}) {
                SCOPED_TRACE(group->name() + (kept ? ", kept" : ", afresh") + " at " +
                             std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                             std::to_string(at.z));
                (void)car.position();
                car.set_position(at);
                if (!kept)
                    group->transform().set_local_position(group->transform().local_position());
                // The way back from the world, as the transform works it out in general.
                const Transform& up = group->transform();
                const Vec3 rel = up.rotation().conjugate().rotate(at - up.position());
                const Vec3 s = up.lossy_scale();
                const Vec3 local{s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                                 s.z != 0 ? rel.z / s.z : 0};
                EXPECT_TRUE(same_bits(car.local_position(), local));
                EXPECT_TRUE(same_bits(car.position(), composed(group->child(0)).position));
                EXPECT_TRUE(same_bits(group->child(0).child(0).transform().position(),
                                      composed(group->child(0).child(0)).position));
            }
        }
    }
}
