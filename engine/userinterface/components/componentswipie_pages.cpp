// The swipe container's pages: the structural children, the page array kept in step with "numPages", the
// layout along the axis, page extents, the highlight of the page at the notch, culling, dimming and removal.
#include "engine/debug/debugreport.h"
#include "engine/userinterface/componentinstantiationdefinition.h"
#include "engine/userinterface/components/componentswipie.h"
#include "engine/userinterface/components/componentswipiepage.h"
#include "engine/userinterface/quilluiutil.h"
#include "engine/userinterface/userinterfacemanager.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// Children and animations are found by these exact names. With another template name, FindChild
// would miss an existing template and a second one would be created.
const char kPageTemplateId[] = "SwipiePageTemplate";
const char kPagePrefix[] = "SwipiePage_";
const char kHighlightIn[] = "pageHighlight_In";
const char kHighlightOut[] = "pageHighlight_Out";

// Index 3 gives "SwipiePage_3". The index must not be negative, because it is cast to unsigned.
AsciiString PageId(int index)
{
    return AsciiString::AppendUInt(AsciiString(kPagePrefix), u32(index));
}

// One channel of the dimming blend. Rounded so that a blend close to its target still moves by at least one
// step and reaches it (truncation would stop short of 255 for good).
u8 BlendChannel(u8 current, u8 target, float rate)
{
    // With current 250, target 255 and rate 0.05 the blend is 250.25, which rounds back to 250;
    // the step below then makes it 251. A rate of 0 leaves the channel where it is.
    const float blended = float(target) * rate + float(current) * (1.0f - rate);
    int value = int(std::lround(blended));
    if (value == current && current != target && rate > 0.0f)
    {
        value += target > current ? 1 : -1;
    }
    return u8(std::clamp(value, 0, 255));
}

// For channels 101 and 50 with x = 0.5 the products 50.5 and 25 become 50 and 25, giving 75. The
// two truncations together lose less than two steps.
Colour Mix(const Colour& a, const Colour& b, float x)
{
    // a * (1 - x) + b * x, each product truncated, alpha a's.
    const auto channel = [x](u8 p, u8 q)
    { return u8(std::min(255, int(float(p) * (1.0f - x)) + int(float(q) * x))); };
    return Colour(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), a.a);
}
} // namespace

// ---- structure -------------------------------------------------------------------------------------------

void ComponentSwipie::FindScrollableSpace()
{
    // May be called again and again: the pages root and the template are each sought only while
    // their pointer is null. The layout and the page array both call it first, so that they work
    // on a resolved structure.
    ComponentGenericScrollingPane::FindScrollableSpace();
    ComponentScrollableSpace* space = GetScrollableSpace();
    if (space == nullptr)
    {
        // The flag makes this report appear once; later calls with no space return without a word.
        if (!m_inert)
        {
            DEBUG_ASSERT_MSG(space != nullptr, "m_scrollableSpace != NULL");
            DEBUG_LOG(
                "ComponentSwipie::FindScrollableSpace> '%s' has no \"scrollableSpace\": it stays inert.",
                GetId().c_str());
            m_inert = true;
        }
        return;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    if (m_pagesRoot == nullptr)
    {
        m_pagesRoot = ScrollMotion::FindOrMakePagesRoot(space);
    }
    if (m_pageTemplate == nullptr)
    {
        Component* found = FindChild(kPageTemplateId);
        if (found != nullptr)
        {
            // A template of another component type is replaced by a real page, because the page
            // array needs clones that cast to ComponentSwipiePage.
            m_pageTemplate = ConvertToSwipiePage(found);
        }
        else
        {
            Component* created = ui->CreateChildComponent(
                this, ComponentSwipiePage::GetStaticType().GetName(), kPageTemplateId);
            m_pageTemplate = created != nullptr ? created->Cast<ComponentSwipiePage>() : nullptr;
        }
        if (m_pageTemplate != nullptr)
        {
            // ChangeHighlight plays these two animations by name on the pages, and new pages are
            // cloned from this template.
            FindOrCreateAnimation(m_pageTemplate, kHighlightIn);
            FindOrCreateAnimation(m_pageTemplate, kHighlightOut);
            m_pageTemplate->SetCanRename(false);
            m_pageTemplate->SetCanDelete(false);
            // The template only serves as a source for clones and must not show as a page itself.
            // ResizePageArray_Internal enables each clone explicitly.
            m_pageTemplate->SetEnabled(false);
        }
    }
}

// Puts a page in the place of a component of another type, taking over its id, loaded data,
// properties, animations, events, children and slot in the parent. A component that already is a
// page comes back unchanged. If no page can be made, the result is null and the component stays as
// it was.
ComponentSwipiePage* ComponentSwipie::ConvertToSwipiePage(Component* component)
{
    if (ComponentSwipiePage* page = component->Cast<ComponentSwipiePage>(); page != nullptr)
    {
        return page;
    }
    UserInterfaceManager* ui = UserInterfaceManager::GetInstance();
    // Read before anything is altered: the component is later made deletable and handed over for
    // deletion, and its parent and slot are needed after that.
    const bool canDelete = component->GetCanDelete();
    const bool canRename = component->CanRename();
    const bool initialised = component->IsInitialised();
    const AsciiString id = component->GetId();
    Component* parent = component->GetParent();
    const int index = parent != nullptr ? int(component->GetIndexInParent()) : -1;

    Component* made = ui->CreateComponent(ComponentSwipiePage::GetStaticType().GetName());
    ComponentSwipiePage* page = made != nullptr ? made->Cast<ComponentSwipiePage>() : nullptr;
    if (page == nullptr)
    {
        DEBUG_LOG("ComponentSwipie::ConvertToSwipiePage> No page could be made for '%s'.", id.c_str());
        return nullptr;
    }
    // Renaming is opened just for SetId; the component's own rename and delete rights are put back
    // once the children have moved.
    page->SetCanRename(true);
    page->SetId(id);
    component->CloneLoadedData(page);
    if (ComponentInstantiationDefinition* loaded = page->GetLoadedData(); loaded != nullptr)
    {
        // The loaded data was cloned from a component of another type, so its type name has to be
        // set to the page's.
        loaded->SetType(ComponentSwipiePage::GetStaticType().GetName());
    }
    component->CopyAllPropertyValuesTo(page);
    component->CloneAnimations(page);
    component->CloneEvents(page);
    // Takes the first child each time, since detaching it makes the next one first. The loop ends
    // when no child is left or a detach has not taken effect.
    while (Component* child = component->GetFirstChild())
    {
        child->Detach();
        if (child->GetParent() == component)
        {
            break; // the move waits for the end of the UI manager's update; the rest would loop forever
        }
        page->AddChild(child, -1);
    }
    page->SetCanDelete(canDelete);
    page->SetCanRename(canRename);
    component->SetCanDelete(true);
    // Comes before AddChild on purpose: the deferred deletion renames the old component at once,
    // so the page does not meet its own id among its siblings.
    ui->DeleteComponentDeferred(component);
    if (parent != nullptr)
    {
        parent->AddChild(page, index);
    }
    // The page is brought only as far as the component had come; one converted before its
    // initialisation is not finished here.
    if (initialised)
    {
        page->FinishLoading();
    }
    return page;
}

// Lets go of a page or of any stray child of the pages root, hence the plain Component parameter.
// It does not touch m_pages, so the caller must take the pointer out of the array.
void ComponentSwipie::DeletePage(Component* page)
{
    if (ComponentSwipiePage* swipiePage = page->Cast<ComponentSwipiePage>(); swipiePage != nullptr)
    {
        // With no owner, the page's destructor does not call OnPageDestroyed, so a page the
        // container lets go of itself does not also run through DropPage.
        swipiePage->SetOwner(nullptr);
        swipiePage->SetIndex(-1);
        // The page lives on until the deferred deletion; a change of its size in that time must
        // not invalidate the layout.
        swipiePage->m_onPropertyChangedEvent.Remove(
            UIEvent3<Component*, const UIPropertyMapEntryGeneric*, bool&>::Listener(
                this, &ComponentSwipie::HandlePagePropertyChanged));
    }
    // Pages in the array are locked against deletion, so the lock is lifted first.
    page->SetCanDelete(true);
    // Always deferred: pages often go while events are dispatched (a script that lowers "numPages"). The
    // page is renamed at once, so its id is free for the page that takes its place.
    UserInterfaceManager::GetInstance()->DeleteComponentDeferred(page);
}

// Brings the array to the wanted count by deleting the surplus, then rebuilding the whole array
// from the children of the pages root, matched by id. Existing pages are thus found again and
// kept, and only missing ones are cloned. If the count already matches, nothing is rebuilt and no
// event is raised.
void ComponentSwipie::ResizePageArray_Internal()
{
    FindScrollableSpace();
    if (m_inert)
    {
        return;
    }
    const int count = NumPagesWanted();
    if (int(m_pages.size()) == count)
    {
        return;
    }
    // Runs from the end: with 5 pages and a count of 3 it deletes pages 4 and 3. When the count
    // grows, the body never runs.
    for (int i = int(m_pages.size()); i-- > count;)
    {
        DeletePage(m_pages[size_t(i)]);
    }
    // Only the pointers go here; the pages stay children of the pages root and are looked up by
    // name below.
    m_pages.clear();
    m_pages.reserve(size_t(count));
    const UIEvent3<Component*, const UIPropertyMapEntryGeneric*, bool&>::Listener listener(
        this, &ComponentSwipie::HandlePagePropertyChanged);
    for (int i = 0; i < count && m_pagesRoot != nullptr; ++i)
    {
        const AsciiString id = PageId(i);
        Component* found = m_pagesRoot->GetComponent(id);
        ComponentSwipiePage* page = nullptr;
        if (found != nullptr && !found->IsA<ComponentSwipiePage>())
        {
            DEBUG_LOG(
                "ComponentSwipie::ResizePageArray_Internal> Old-type swipie page '%s' '%s', converting.",
                found->GetTypeInfo()->GetName().c_str(), found->GetPathFromRoot().c_str());
            page = ConvertToSwipiePage(found);
        }
        else if (found != nullptr)
        {
            page = found->Cast<ComponentSwipiePage>();
            page->m_onPropertyChangedEvent.Remove(listener); // never bound twice
        }
        else if (m_pageTemplate != nullptr)
        {
            Component* clone = m_pageTemplate->Clone();
            page = clone != nullptr ? clone->Cast<ComponentSwipiePage>() : nullptr;
            if (page != nullptr)
            {
                // The template is locked against renaming and disabled, so the clone is unlocked
                // for its id and enabled before it joins the row.
                page->SetCanRename(true);
                page->SetId(id);
                page->SetEnabled(true);
                m_pagesRoot->AddChild(page, -1);
                // While the container is still loading, a new page is not finished here.
                if (IsInitialised())
                {
                    page->FinishLoading();
                }
            }
        }
        if (page == nullptr)
        {
            break; // no template, or no page could be made: the row ends here
        }
        page->m_onPropertyChangedEvent.Add(listener);
        page->SetCanRename(false);
        page->SetCanDelete(false);
        page->SetSerializable(!m_childrenCodeGenerated.GetValue());
        // The size before push_back is the slot the page is about to take, which keeps
        // m_pages[i]->GetIndex() equal to i. The sweep below relies on that.
        page->SetIndex(int(m_pages.size()));
        page->SetOwner(this);
        m_pages.push_back(page);
    }
    if (m_pagesRoot != nullptr)
    {
        for (Component* child = m_pagesRoot->GetFirstChild(); child != nullptr;)
        {
            // Taken before the child may be let go, so the walk does not depend on the child
            // afterwards.
            Component* next = child->GetNextSibling();
            ComponentSwipiePage* page = child->Cast<ComponentSwipiePage>();
            // A child is kept only if its owner, its index and the array slot at that index all
            // agree. The range tests come first because they guard the array access. Anything else
            // under the pages root is deleted, unless it is already marked for deletion.
            const bool ours = page != nullptr && page->GetOwner() == this && page->GetIndex() >= 0 &&
                              page->GetIndex() < int(m_pages.size()) &&
                              m_pages[size_t(page->GetIndex())] == page;
            if (!ours && !child->IsMarkedForDeletion())
            {
                DeletePage(child);
            }
            child = next;
        }
    }
    // Both calls wait until the array is complete and the strays are gone, so listeners to the
    // array change see the final row.
    InvalidateLayout();
    FirePageArrayChanged();
}

ComponentSwipiePage* ComponentSwipie::GetPage(int index)
{
    // The index is checked against the wanted count, not the array, because missing pages are made
    // on demand below. Null is still possible for an index in range: if 3 pages are wanted but
    // only 2 could be made, index 2 gives null.
    const int count = NumPagesWanted();
    if (index < 0 || index >= count)
    {
        DEBUG_PANIC("Page index %i is out of range. 0 - %d", index, count);
        return nullptr;
    }
    ResizePageArray_Internal();
    if (m_pages.empty() || m_pagesRoot == nullptr || index >= int(m_pages.size()))
    {
        return nullptr;
    }
    return m_pages[size_t(index)];
}

int ComponentSwipie::GetPageIndexOf(Component* component)
{
    const ComponentSwipiePage* page = FindPageOf(this, component);
    return page != nullptr ? page->GetIndex() : -1;
}

ComponentSwipiePage* ComponentSwipie::FindPageOf(ComponentSwipie* owner, Component* component)
{
    // The search starts at the parent, so a page passed in is not its own result. A null owner
    // accepts the nearest page of any container; a given owner makes the walk pass over pages of
    // containers nested in between.
    for (Component* at = component != nullptr ? component->GetParent() : nullptr; at != nullptr;
         at = at->GetParent())
    {
        ComponentSwipiePage* page = at->Cast<ComponentSwipiePage>();
        if (page != nullptr && (owner == nullptr || page->GetOwner() == owner))
        {
            return page;
        }
    }
    return nullptr;
}

bool ComponentSwipie::RemovePage(int index)
{
    // Checked against the pages that exist, unlike GetPage, and no missing page is made.
    if (index < 0 || index >= int(m_pages.size()))
    {
        DEBUG_PANIC("The index %d is out of bounds 0 - %d", index, int(m_pages.size()));
        return false;
    }
    DeletePage(m_pages[size_t(index)]);
    m_pages.erase(m_pages.begin() + index);
    // Later pages move down one name and index. Removing page 1 of 4 turns SwipiePage_2 into
    // SwipiePage_1 and SwipiePage_3 into SwipiePage_2. Ascending order matters: each name has just
    // been given up by the page before. The index i advances only after a successful rename,
    // because an erase brings the next page to the same slot.
    for (int i = index; i < int(m_pages.size());)
    {
        ComponentSwipiePage* page = m_pages[size_t(i)];
        const AsciiString id = PageId(i);
        Component* holder = m_pagesRoot != nullptr ? m_pagesRoot->FindChild(id) : nullptr;
        if (holder != nullptr && holder != page)
        {
            DEBUG_PANIC("Page '%s' already exists.", id.c_str());
            // The page that cannot take its name leaves the array now, not at the next rebuild.
            DeletePage(page);
            m_pages.erase(m_pages.begin() + i);
            continue;
        }
        page->SetCanRename(true);
        page->SetId(id);
        page->SetCanRename(false);
        page->SetIndex(i);
        ++i;
    }
    // Set only after the array has its new size, so a resize set off by this change finds the
    // count matching and returns early.
    m_numPages.SetValue(int(m_pages.size()));
    InvalidateLayout();
    // The page that slid into the gap becomes the current one: if page 2 of 5 was current and is
    // removed, "currentPage" is 2 again and means the former page 3.
    if (index == m_knownCurrentPage)
    {
        m_currentPage.SetValue(index);
    }
    FirePageArrayChanged();
    return true;
}

// Called from the page's destructor while the page still has an owner, so the page must not be
// deleted again from here.
void ComponentSwipie::OnPageDestroyed(ComponentSwipiePage* page)
{
    DropPage(page);
}

void ComponentSwipie::DropPage(ComponentSwipiePage* page)
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    // A page that is no longer in the array needs no repair, and no event is raised for it.
    if (found == m_pages.end())
    {
        return;
    }
    // Deleted by other code: the pages after it close the gap, as RemovePage would have left them.
    const int index = int(found - m_pages.begin());
    page->SetOwner(nullptr);
    page->SetIndex(-1);
    m_pages.erase(found);
    for (int i = index; i < int(m_pages.size()); ++i)
    {
        ComponentSwipiePage* later = m_pages[size_t(i)];
        const AsciiString id = PageId(i);
        Component* holder = m_pagesRoot != nullptr ? m_pagesRoot->FindChild(id) : nullptr;
        // The departing page may still hold its name under the pages root, and that does not count
        // as taken. If another component holds the name, the later page keeps its old id but still
        // gets its new index; unlike RemovePage, nothing is deleted here.
        if (holder == nullptr || holder == page)
        {
            later->SetCanRename(true);
            later->SetId(id);
            later->SetCanRename(false);
        }
        later->SetIndex(i);
    }
    m_numPages.SetValue(int(m_pages.size()));
    InvalidateLayout();
    FirePageArrayChanged();
}

// ---- layout and extents ----------------------------------------------------------------------------------

void ComponentSwipie::UpdateLayout()
{
    FindScrollableSpace();
    ComponentScrollableSpace* space = GetScrollableSpace();
    if (space == nullptr)
    {
        return;
    }
    // Runs along the axis as the edge where the next page starts. Pages of width 300 at scale 1
    // and 400 at scale 0.5 start at 0 and 300, and the space becomes 500 wide.
    float along = 0.0f;
    if (IsHorizontal())
    {
        // Starting from the container's own height keeps the space at least as high as the
        // container, even with no pages.
        float across = GetHeight();
        for (ComponentSwipiePage* page : m_pages)
        {
            // A page's position is that of its origin, so the origin is added here and subtracted
            // again in GetPageExtent.
            const Vector3 position = Vector3(along, 0.0f, 0.0f) + page->GetEffectiveOrigin();
            if (position != page->GetPosition())
            {
                page->SetPosition(position);
            }
            along += page->GetWidth() * page->GetScale().x;
            across = std::max(across, page->GetHeight() * page->GetScale().y);
        }
        space->SetProperty<float>("width", along);
        space->SetProperty<float>("height", across);
    }
    else
    {
        float across = GetWidth();
        for (ComponentSwipiePage* page : m_pages)
        {
            const Vector3 position = Vector3(0.0f, along, 0.0f) + page->GetEffectiveOrigin();
            if (position != page->GetPosition())
            {
                page->SetPosition(position);
            }
            along += page->GetHeight() * page->GetScale().y;
            across = std::max(across, page->GetWidth() * page->GetScale().x);
        }
        space->SetProperty<float>("height", along);
        space->SetProperty<float>("width", across);
    }
    m_seenScrollVersion = GetMoveCount() - 1; // the next update refreshes the current page
    const int count = NumPagesWanted();
    // With no pages the upper bound of the clamp would be -1, below the lower one, which
    // std::clamp does not allow.
    if (count > 0)
    {
        // Before any page was applied the loaded "currentPage" stands (a screen that opens on page 3 must not
        // be sent back to page 0 by its first layout).
        const int wanted = m_knownCurrentPage >= 0 ? m_knownCurrentPage : m_currentPage.GetValue();
        // Pages may have gone since the page was applied: with 4 left, a wanted page 6 becomes 3.
        const int page = std::clamp(wanted, 0, count - 1);
        m_knownCurrentPage = -1;
        GoToPage(page, false);
    }
}

// Gives a page's edges and notch along the axis, in the space's coordinates. A page that starts at
// 300 with a scaled length of 200 and a notch content of 0.5 has its trailing edge at 500 and its
// notch at 400. A null page gives a default extent.
ComponentSwipie::PageExtent ComponentSwipie::GetPageExtent(const ComponentSwipiePage* page) const
{
    PageExtent extent;
    if (page == nullptr)
    {
        return extent;
    }
    const Vector3 position = page->GetPosition();
    const Vector3 origin = page->GetEffectiveOrigin();
    const Vector3& scale = page->GetScale();
    const bool horizontal = IsHorizontal();
    extent.leading = horizontal ? position.x - origin.x : position.y - origin.y;
    const float length = horizontal ? page->GetWidth() * scale.x : page->GetHeight() * scale.y;
    extent.trailing = extent.leading + length;
    extent.notch = extent.leading + length * m_detentNotchContent.GetValue();
    return extent;
}

ComponentSwipie::PageExtent ComponentSwipie::GetPageExtent(int index) const
{
    if (index < 0 || index >= int(m_pages.size()))
    {
        return PageExtent();
    }
    return GetPageExtent(m_pages[size_t(index)]);
}

void ComponentSwipie::HandlePagePropertyChanged(Component* component, const UIPropertyMapEntryGeneric* entry,
                                                bool& handled)
{
    if (entry == nullptr || component == nullptr)
    {
        return;
    }
    // Compared by name, because the entry belongs to the page and not to this container. Only the
    // length along the axis shifts the pages that follow.
    const AsciiString& name = entry->GetName();
    if ((IsHorizontal() && name == "width") || (!IsHorizontal() && name == "height"))
    {
        InvalidateLayout();
        handled = true;
    }
}

// ---- highlight, culling and dimming ----------------------------------------------------------------------

void ComponentSwipie::UpdateHighlightedPage()
{
    const int newPage = FindNearestPage(GetScrollOffset()).index;
    const int oldPage = m_highlightedPage;
    // Stored before the animations start, so code they set off already reads the new page.
    m_highlightedPage = newPage;
    ChangeHighlight(oldPage, newPage);
}

void ComponentSwipie::ChangeHighlight(int oldPage, int newPage)
{
    if (oldPage == newPage)
    {
        return;
    }
    static const AsciiString s_in(kHighlightIn);
    static const AsciiString s_out(kHighlightOut);
    // Either index may be -1 or point past the end after pages were removed; such a side is
    // skipped. The smaller of the two counts is used because the array can differ from the wanted
    // count.
    const int count = std::min(NumPagesWanted(), int(m_pages.size()));
    if (oldPage >= 0 && oldPage < count)
    {
        // The opposite animation is stopped first, so that the two do not both drive the page.
        m_pages[size_t(oldPage)]->StopAnimation(s_in, true);
        m_pages[size_t(oldPage)]->PlayAnimation(s_out, 0, true);
    }
    if (newPage >= 0 && newPage < count)
    {
        ComponentSwipiePage* page = m_pages[size_t(newPage)];
        page->StopAnimation(s_out, true);
        page->PlayAnimation(s_in, 0, true);
        // This concerns drawing order; the order in m_pages stays, and pages are found by id
        // rather than by their place among the children.
        page->BringToFrontDeferred();
    }
}

void ComponentSwipie::UpdatePageVisibility()
{
    if (m_pages.empty() || m_highlightedPage < 0 || m_highlightedPage >= int(m_pages.size()))
    {
        return;
    }
    const float t = GetScrollOffset();
    // The visible stretch in the space's coordinates. An offset of -500 with a view size of 300
    // shows 500 to 800.
    const float low = -t;
    const float high = ViewSize() - t;
    const int highlighted = m_highlightedPage;
    m_pages[size_t(highlighted)]->SetEnabled(true);
    // Walks outward from the highlighted page. Once a page lies past the edge, all pages beyond it
    // are disabled without their extents being computed. A page that just touches the edge still
    // counts as visible.
    bool visible = true;
    for (int i = highlighted + 1; i < int(m_pages.size()); ++i)
    {
        visible = visible && GetPageExtent(i).leading <= high;
        m_pages[size_t(i)]->SetEnabled(visible);
    }
    visible = true;
    for (int i = highlighted - 1; i >= 0; --i)
    {
        visible = visible && GetPageExtent(i).trailing >= low;
        m_pages[size_t(i)]->SetEnabled(visible);
    }
}

void ComponentSwipie::UpdatePageDimming(float dt)
{
    if (!m_pageDimmingEnabled.GetValue() || m_pages.empty())
    {
        return;
    }
    const int range = m_pageDimmingRange.GetValue();
    const Colour minColour = m_minDimmedColour.GetValue();
    const Colour maxColour = m_maxDimmedColour.GetValue();
    const Colour highlighted = m_highlightedColour.GetValue();
    int current = m_currentPage.GetValue();
    if (current < 0 || current >= int(m_pages.size()))
    {
        current = -1;
    }
    // With no valid current page or a negative range, all pages take the minimum colour at once,
    // without a blend and whatever dt is.
    if (current == -1 || range < 0)
    {
        for (ComponentSwipiePage* page : m_pages)
        {
            if (page->GetColour() != minColour)
            {
                page->SetColour(minColour);
            }
        }
        return;
    }
    // Written as a negation so that a NaN dt is turned away as well.
    if (!(dt > 0.0f))
    {
        return;
    }
    // The rates are per sixtieth of a second.
    const float frames = dt * ScrollMotion::kFramesPerSecond;
    for (int i = 0; i < int(m_pages.size()); ++i)
    {
        const int distance = std::abs(i - current);
        Colour target = minColour;
        float rate = m_pageDimmingRate.GetValue();
        if (distance == 0)
        {
            target = highlighted;
            rate = m_pageHighlightingRate.GetValue();
        }
        else if (distance <= range)
        {
            // With a range of 2, distances 1 and 2 mix in 1/3 and 2/3 of the minimum colour, and
            // distance 3 onward gets it in full. Dividing by range + 1 keeps the last page in
            // range apart from those outside it.
            target = Mix(maxColour, minColour, float(distance) / float(range + 1));
        }
        rate = ScrollMotion::CoveredOver(rate, frames);
        ComponentSwipiePage* page = m_pages[size_t(i)];
        const Colour now = page->GetColour();
        // Only red, green and blue are blended; alpha jumps straight to the target's.
        const Colour next(BlendChannel(now.r, target.r, rate), BlendChannel(now.g, target.g, rate),
                          BlendChannel(now.b, target.b, rate), target.a);
        if (next != now)
        {
            page->SetColour(next);
        }
    }
}
} // namespace Vellum
