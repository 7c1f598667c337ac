-- The four tables the module works on. The suite's database defines them;
-- this is the test and demo database's version of them. All four must be
-- transactional (InnoDB): a log and its number, a comment and its count, a
-- log and its comments are written in one transaction, and a server that
-- dies in the middle must leave all of it or none.
CREATE TABLE IF NOT EXISTS `rz` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `日志编号` VARCHAR(50) NOT NULL DEFAULT '',
    `日志标题` VARCHAR(200) NOT NULL DEFAULT '',
    `日志类型` VARCHAR(100) NOT NULL DEFAULT '',
    `日志内容` LONGBLOB NULL,
    `发布者` VARCHAR(50) NOT NULL DEFAULT '',
    `发布时间` VARCHAR(30) NOT NULL DEFAULT '',
    `点击次数` INT NOT NULL DEFAULT 0,
    `评论次数` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `rz_publisher` (`发布者`),
    KEY `rz_type` (`日志类型`),
    KEY `rz_number` (`日志编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `re_rz` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `评论编号` VARCHAR(50) NOT NULL DEFAULT '',
    `日志编号` VARCHAR(50) NOT NULL DEFAULT '',
    `评论者` VARCHAR(50) NOT NULL DEFAULT '',
    `评论时间` VARCHAR(30) NOT NULL DEFAULT '',
    `评论标题` VARCHAR(200) NOT NULL DEFAULT '',
    `评论内容` LONGBLOB NULL,
    PRIMARY KEY (`id`),
    KEY `re_rz_log` (`日志编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `personmanage_sort` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `类别编号` VARCHAR(100) NOT NULL DEFAULT '',
    `类别名称` VARCHAR(100) NOT NULL DEFAULT '',
    `上级编号` VARCHAR(100) NOT NULL DEFAULT '0',
    `类别备注` VARCHAR(255) NOT NULL DEFAULT '',
    `分类项` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `sort_item` (`分类项`),
    KEY `sort_number` (`类别编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `personnel_file` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `员工编号` VARCHAR(50) NOT NULL DEFAULT '',
    `姓名` VARCHAR(50) NOT NULL DEFAULT '',
    `所属部门` VARCHAR(100) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `person_no` (`员工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;
