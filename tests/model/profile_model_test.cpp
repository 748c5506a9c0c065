// The profile container: default section, point list, coefficients, copies.
#include "T_Profil.h"

#include <gtest/gtest.h>

// A fresh profile has no points, so GetPoint returns nullptr for index 0 as well as for a negative
// index, and an unset coefficient reads as 0.
TEST(Profil, NewProfileIsEmpty)
{
    TProfil p;
    EXPECT_EQ(p.PointCount(), 0);
    EXPECT_EQ(p.GetPoint(0), nullptr);
    EXPECT_EQ(p.GetPoint(-1), nullptr);
    EXPECT_TRUE(p.Name.empty());
    EXPECT_EQ(p.GetCoefficient(4), 0.0);
}

TEST(Profil, DefaultProfileIsSymmetricNaca0010)
{
    TProfil p;
    // The stray point and the coefficient set before SetDefaultProfile show which state it
    // replaces: the point list is rebuilt to 35 points, while coefficient 4 keeps -2.5.
    p.AddPoint(5, 5, 5);
    p.SetCoefficient(4, -2.5);
    p.SetDefaultProfile();
    EXPECT_EQ(p.Name, "Naca0010");
    EXPECT_EQ(p.FileName, "Naca0010.dat");
    ASSERT_EQ(p.PointCount(), 35);
    EXPECT_EQ(p.GetPoint(0)->X, 1.0);
    EXPECT_EQ(p.GetPoint(0)->Z, 0.00105);
    EXPECT_EQ(p.GetPoint(17)->X, 0.0);
    EXPECT_EQ(p.GetPoint(17)->Z, 0.0);
    EXPECT_EQ(p.GetPoint(34)->X, 1.0);
    EXPECT_EQ(p.GetPoint(34)->Z, -0.00105);
    // Point i and point 34 - i share their x and have opposite z, so the upper and lower sides
    // mirror each other about the nose at index 17.
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(p.GetPoint(i)->X, p.GetPoint(34 - i)->X) << i;
        EXPECT_EQ(p.GetPoint(i)->Z, -p.GetPoint(34 - i)->Z) << i;
        EXPECT_EQ(p.GetPoint(i)->Y, 0.0);
    }
    EXPECT_EQ(p.GetCoefficient(4), -2.5); // coefficients are not touched
}

TEST(Profil, CoefficientsOutsideTheTenAreIgnored)
{
    TProfil p;
    // Only indices 0 to 9 are stored: writes at 10 and -1 are dropped, and reads there return 0.
    p.SetCoefficient(9, 1.25);
    p.SetCoefficient(10, 5);
    p.SetCoefficient(-1, 5);
    EXPECT_EQ(p.GetCoefficient(9), 1.25);
    EXPECT_EQ(p.GetCoefficient(10), 0.0);
    EXPECT_EQ(p.GetCoefficient(-1), 0.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p.GetCoefficient(i), 0.0);
}

TEST(Profil, AssignCopiesShapeNamesCoefficientsAndMarksOnly)
{
    TProfil src;
    src.SetDefaultProfile();
    src.SetCoefficient(5, -0.05);
    src.MarkIndex[0] = 7;
    src.MarkPoint[1] = {1, 2, 3};
    src.ExportNumber = 12;
    src.PanelRecords.resize(3);

    TProfil dst;
    // The extra point in dst shows that Assign replaces the point list rather than appending to
    // it: the count becomes 35, not 36.
    dst.AddPoint(9, 9, 9);
    dst.ExportNumber = 4;
    dst.Assign(&src);
    EXPECT_EQ(dst.PointCount(), 35);
    EXPECT_EQ(dst.Name, "Naca0010");
    EXPECT_EQ(dst.GetCoefficient(5), -0.05);
    EXPECT_EQ(dst.MarkIndex[0], 7);
    EXPECT_EQ(dst.MarkPoint[1].z, 3.0);
    // ExportNumber and PanelRecords are not copied: dst keeps its own 4 and its empty record list.
    EXPECT_EQ(dst.ExportNumber, 4);
    EXPECT_TRUE(dst.PanelRecords.empty());

    // The copy is independent of the source.
    src.GetPoint(0)->Z = 1.0;
    EXPECT_EQ(dst.GetPoint(0)->Z, 0.00105);

    // Both a null source and assignment from itself leave the 35 points in place.
    dst.Assign(nullptr);
    EXPECT_EQ(dst.PointCount(), 35);
    dst.Assign(&dst);
    EXPECT_EQ(dst.PointCount(), 35);
}

TEST(Profil, CopyRange)
{
    TProfil src;
    src.SetDefaultProfile();
    src.SetCoefficient(0, 10.0);
    src.MarkIndex[0] = 3;

    struct Case {
        int first, last, count;
        double firstX;
    };
    // CopyRange clips the range to the list. First after last gives 0 points, -5..1 becomes 0..1
    // and starts at x 1.0, and 33..100 becomes 33..34. Names, file name and coefficients are
    // copied, but MarkIndex starts at 0.
    for (const Case c : {Case{3, 2, 0, 0}, Case{1, 3, 3, 0.95}, Case{-5, 1, 2, 1.0}, Case{33, 100, 2, 0.95},
                         Case{0, 34, 35, 1.0}}) {
        const auto r = src.CopyRange(c.first, c.last);
        EXPECT_EQ(r->PointCount(), c.count) << c.first << ".." << c.last;
        if (c.count > 0) {
            EXPECT_EQ(r->GetPoint(0)->X, c.firstX);
        }
        EXPECT_EQ(r->Name, "Naca0010");
        EXPECT_EQ(r->FileName, "Naca0010.dat");
        EXPECT_EQ(r->GetCoefficient(0), 10.0);
        EXPECT_EQ(r->MarkIndex[0], 0);
    }
}

TEST(Profil, InsertAndDeletePoints)
{
    TProfil p;
    p.AddPoint(1, 0, 0);
    p.AddPoint(3, 0, 0);
    p.InsertPoint(1, {2, 0, 0});
    // Valid insert positions are 0 to count, and the count appends. Delete positions are 0 to
    // count - 1, so with 3 points index 3 throws.
    p.InsertPoint(3, {4, 0, 0}); // index = count appends
    p.InsertPoint(0, {0, 0, 0});
    ASSERT_EQ(p.PointCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.GetPoint(i)->X, i);

    p.DeletePoint(4);
    ASSERT_EQ(p.PointCount(), 4);
    EXPECT_EQ(p.GetPoint(3)->X, 3.0);
    p.DeletePoint(0);
    EXPECT_EQ(p.GetPoint(0)->X, 1.0);

    EXPECT_THROW(p.InsertPoint(5, {}), std::out_of_range);
    EXPECT_THROW(p.InsertPoint(-1, {}), std::out_of_range);
    EXPECT_THROW(p.DeletePoint(3), std::out_of_range);
    // The throwing calls leave the list as it was.
    EXPECT_EQ(p.PointCount(), 3);
    p.ClearPoints();
    EXPECT_EQ(p.PointCount(), 0);
}
