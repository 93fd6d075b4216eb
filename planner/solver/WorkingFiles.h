#pragma once

// The files the planner exchanges with its outside programs in the working
// directory, and the programs with their arguments (found by solver/Helpers.h).
// The programs know the files only by these fixed names, so one run owns a
// working directory.
namespace files {

// The MILP solver: a script that takes an LP file and leaves the solution.
inline constexpr const char* kSolverScript = "rungrb.csh";
inline constexpr const char* kSolution = "problem.sol";
inline constexpr const char* kSolverProgram = "problem.lp";  // the solver's own copies
inline constexpr const char* kSolverLog = "gurobi.log";
inline constexpr const char* kRelaxedProgram = "ILP_iter.lp";  // rows, strategy 1
inline constexpr const char* kExactProgram = "ILP.lp";         // rows and 2D, strategy 2

// The tour solver and the filter that keeps the node lines of its tour.
inline constexpr const char* kTourSolver = "bin/LKH";
inline constexpr const char* kTourArguments = " pr.par > /dev/null";
inline constexpr const char* kTourFilterCommand = "perl checkintodigital.pl";
inline constexpr const char* kTourFilterInterpreter = "perl";
inline constexpr const char* kTourParameters = "pr.par";
inline constexpr const char* kTourProblem = "TSP.txt";
inline constexpr const char* kTour = "result";
inline constexpr const char* kTourNodes = "resultout";
inline constexpr const char* kTourFilter = "checkintodigital.pl";

// The packers: both take the same command line and exchange files.
inline constexpr const char* kGreedyPacker = "bin/boxlay.exe";
inline constexpr const char* kSecondPacker = "bin/tilvane.exe";
inline constexpr const char* kPackerArguments = " -f output -FPrep SeqPair > tmp.out";
inline constexpr const char* kPackerBlocks = "output.blocks";
inline constexpr const char* kPackerBlanks = "output.blanks";
inline constexpr const char* kStencilSize = "floorsize.input";
inline constexpr const char* kPlacement = "out.fp";
inline constexpr const char* kPlacementPlot = "out.plt";
inline constexpr const char* kPackerLog = "tmp.out";
// Read by the packer beside its blocks when they exist; never written here.
inline constexpr const char* kPackerCompanions[] = {"output.pl", "output.times", "output.nets", "output.wts"};

}  // namespace files
