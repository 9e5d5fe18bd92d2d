// Random trees created, cloned, re-parented, renamed and deleted, directly and from inside the frame's
// callbacks, then torn down: run under AddressSanitizer this shows no leak and no use after free, and the
// tree stays consistent after every step.
#include "engine/userinterface/component.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UIComponentTest;

namespace
{
class RandomTreeTest : public UIComponentTest
{
protected:
    // Every component under the root (the root excluded), in pre-order.
    std::vector<Component*> Nodes()
    {
        std::vector<Component*> nodes;
        Collect(ui->GetRoot(), nodes);
        return nodes;
    }
    void Collect(Component* at, std::vector<Component*>& nodes)
    {
        for (Component* child = at->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            EXPECT_EQ(child->GetParent(), at);
            nodes.push_back(child);
            Collect(child, nodes);
        }
    }
    Component* Pick(const std::vector<Component*>& nodes, bool allowRoot)
    {
        const size_t count = nodes.size() + (allowRoot ? 1 : 0);
        if (count == 0)
        {
            return nullptr;
        }
        const size_t i = m_random() % count;
        return i < nodes.size() ? nodes[i] : ui->GetRoot();
    }
    AsciiString NewId() { return AsciiString(("n" + std::to_string(m_nextId++)).c_str()); }

    // One random operation; inside a callback deletions and moves are deferred by the manager.
    void Step()
    {
        const std::vector<Component*> nodes = Nodes();
        Component* a = Pick(nodes, false);
        Component* target = Pick(nodes, true);
        static const char* const kTypes[] = {"Component", "TracingComponent", "ComponentVisual"};
        switch (m_random() % 8)
        {
        case 0:
        case 1:
        {
            Component* created = ui->CreateComponent(kTypes[m_random() % 3]);
            created->SetId(NewId());
            if (m_random() % 4 == 0)
            {
                created->m_onFirstUpdate.Add(this, &RandomTreeTest::OnFirstUpdate);
            }
            target->AddChild(created, int(m_random() % 3) - 1);
            break;
        }
        case 2:
            if (a != nullptr)
            {
                Component* copy = a->Clone();
                copy->SetId(NewId());
                target->AddChild(copy);
            }
            break;
        case 3:
            if (a != nullptr && !a->IsAncestorOf(target))
            {
                target->AddChild(a, int(m_random() % 3) - 1);
            }
            break;
        case 4:
            if (a != nullptr)
            {
                a->SetId(m_random() % 2 ? NewId() : AsciiString("twin"));
            }
            break;
        case 5:
            if (a != nullptr && a->GetParent() != ui->GetRoot())
            {
                ui->DeleteComponent(a);
            }
            break;
        case 6:
            if (a != nullptr)
            {
                ui->DeleteComponentDeferred(a);
            }
            break;
        default:
            // Detached and linked again elsewhere (inside a callback both steps wait, in order, for the
            // update's end); a detached component would otherwise be ours to delete.
            if (a != nullptr && a->GetParent() != ui->GetRoot() && !a->IsAncestorOf(target))
            {
                a->Detach();
                target->AddChild(a);
            }
            break;
        }
    }
    void OnFirstUpdate(Component*)
    {
        for (int i = 0; i < 3; ++i)
        {
            Step();
        }
    }

    std::mt19937 m_random{20261217};
    int m_nextId = 0;
};
} // namespace

TEST_F(RandomTreeTest, SurvivesThousandsOfOperationsAndFrames)
{
    ReportCapture quiet; // the misuses the steps make (duplicate ids, deferred deletions) are reported
    for (int round = 0; round < 300; ++round)
    {
        for (int i = 0; i < 10; ++i)
        {
            Step();
        }
        ui->Update(0.016f);
        for (Component* c : Nodes())
        {
            EXPECT_FALSE(c->IsMarkedForDeletion()); // every deferred deletion ran
            if (c->GetLoadedData() != nullptr && c->GetParent()->GetLoadedData() != nullptr &&
                c->GetLoadedData()->GetParent() != nullptr)
            {
                EXPECT_EQ(c->GetLoadedData()->GetParent(), c->GetParent()->GetLoadedData());
            }
        }
    }
    EXPECT_GT(Nodes().size(), 0u);
}
