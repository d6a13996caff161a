#pragma once

/// Two kinds of report object take a turn of their own in a print run. Besides that the run treats them like
/// any other: it clones them into each printed section and evaluates the clone.

namespace kavina {

class ClObj;
class CoSekce;
class CString;

/// A component: an object that brings other objects with it.
class IObjectContainer {
public:
    /// Called on the layout's object, after its `Evaluate` has made the choice for the current record. The
    /// run prints them right behind it as if they were the section's own. Null when nothing is chosen.
    ///
    /// They are in layout units and relative to the section, and must stay where they are throughout the run,
    /// which keeps the split positions of texts in them.
    virtual const ClObj* GetChosenObjects() const = 0;

protected:
    ~IObjectContainer() = default;
};

/// A chart: an object that gains a data point whenever a certain section is printed. The run calls only the
/// layout's object; a printed copy is to draw that one's points.
class IPointCollector {
public:
    /// Before the first page.
    virtual void ClearSeries() = 0;

    /// The caption of that section.
    virtual const CString& GetDataSectionCaption() const = 0;

    /// Once for each printing of the section, however many pages it takes, while its record is current.
    /// `printed` is its copy on the page: fields may be evaluated in it, but nothing may go on pointing at
    /// it.
    virtual void CollectPoint(CoSekce& printed) = 0;

protected:
    ~IPointCollector() = default;
};

} // namespace kavina
